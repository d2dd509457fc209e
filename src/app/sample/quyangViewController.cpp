/*
 * The sampling step screen shows the shared record rows with an editable seal number that can be
 * typed or scanned. fillStepRows copies the record's seal into the row and keeps the record's
 * photo address. stepValues sends that address back unchanged, along with the time of the save.
 */
#include "app/sample/quyangViewController.h"

#include "app/formlist/FormText.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/formmakers/SectionMaker.h"
#include "app/sample/SampleScanViewControllers.h"

namespace app {

quyangViewController::quyangViewController(QObject* parent)
    : SampleStepViewController(QStringLiteral("取样记录"), parent)
    , m_plasticBinderIDviewRow(std::make_shared<TextViewScanRow>())
{
    // The row's title and its placeholder differ only in spacing, and a new scan screen is created
    // for each scan.
    setUpSealRow(m_plasticBinderIDviewRow, QStringLiteral("封  签  号"), QStringLiteral("封签号"),
                 [] { return new ScanQuYangViewController; });
}

quyangViewController::~quyangViewController() = default;

std::vector<std::shared_ptr<SectionMaker>> quyangViewController::buildSections()
{
    auto first = std::make_shared<SectionMaker>(std::vector<RowMakerPtr>{
        m_companyNameRow, m_formNameRow, m_itemNameRow, m_tsamplingLocationRow, m_samplingDateRow,
        m_samplingOperatorRow, m_accompanyFlowRow, m_plasticBinderIDviewRow, m_jiangeRow});
    return {first, std::make_shared<SectionMaker>()};
}

void quyangViewController::fillStepRows(const SampleData& record)
{
    // The record's seal is shown as it stands; the counter counts what is typed from here on.
    m_plasticBinderIDviewRow->text = record.plasticbinderid;
    // Kept only to be returned on save; an absent address becomes empty text.
    m_imageurl = formtext::orEmpty(record.mage);
}

std::optional<QString> quyangViewController::stepProblem() const
{
    // A blank seal blocks the save, whether the user cleared it or the record had none.
    if (m_plasticBinderIDviewRow->text.value_or(QString()).isEmpty())
        return QStringLiteral("封签号不可为空");
    return std::nullopt;
}

SampleStepSave quyangViewController::stepValues(const QString& now) const
{
    SampleStepSave save;
    save.key = SampleStepKey::sampling;
    save.plasticbinderid = m_plasticBinderIDviewRow->text.value_or(QString());
    save.samplingtime = now;
    save.mage = m_imageurl;
    return save;
}

} // namespace app
