/*
 * The receipt step screen shows the record's company, form and item rows, along with the sampling
 * photo and its seal. It collects the received seal number (typed or scanned), a yes/no choice on
 * whether the seal is intact, and a length-limited remark. Both validation and the saved values
 * read the radio group through chosenSealState. chosenSealState returns "是" whenever the group has
 * no cell, no items or no selection.
 */
#include "app/sample/jieshouViewController.h"

#include "app/core/User.h"
#include "app/formlist/FormRows.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/formmakers/SectionMaker.h"
#include "app/sample/SampleScanViewControllers.h"

#include <algorithm>

namespace app {

jieshouViewController::jieshouViewController(QObject* parent)
    : SampleStepViewController(QStringLiteral("样品接收"), parent)
    , m_imagequyang(std::make_shared<SamplePhotoRow>())
    , m_plasticBinderIDLabelRow(formrows::value(QStringLiteral("封  签  号")))
    , m_pcnoviewRow(std::make_shared<TextViewScanRow>())
    , m_plasticBinderRadio(std::make_shared<RadioButtonRow>())
    , m_plasticBinderIDviewRow(std::make_shared<TextViewRow>())
{
    // The received-seal row has its own scan screen; the factory returns a new one on every call.
    setUpSealRow(m_pcnoviewRow, QStringLiteral("接收封签"), QStringLiteral("接收封签号"),
                 [] { return new ScanJieShouViewController; });
    m_plasticBinderIDviewRow->title = QStringLiteral("备        注");
    // The remark row is wired to a text area capped at kSealLimit, and m_remark holds that area
    // for as long as the controller lives.
    m_remark = makeFormTextArea<TextViewCell>(m_plasticBinderIDviewRow, kSealLimit, QStringLiteral("请输入"), this);

    m_plasticBinderRadio->title = QStringLiteral("封签完整");
    m_plasticBinderRadio->subTitle = QString();
    // If the row keeps this callback, capturing the row strongly inside its own setup would form a
    // reference cycle. The weak pointer avoids that, and the lock skips the resize once the row is
    // gone.
    std::weak_ptr<RadioButtonRow> radio = m_plasticBinderRadio;
    m_plasticBinderRadio->cellSetup([radio](RadioButtonCell& cell) {
        RadioGroupView* group = cell.radioGroupView();
        group->setupRadioButtons({QStringLiteral("是"), QStringLiteral("否")});
        // The row is as tall as its group, should the group ever wrap.
        if (auto row = radio.lock())
            row->setRowHeight(std::max(40.0, double(group->height())));
    });
}

jieshouViewController::~jieshouViewController() = default;

std::vector<std::shared_ptr<SectionMaker>> jieshouViewController::buildSections()
{
    // Half scale and no right button, because this step only views the sampling photo.
    showRecordPhoto(*m_imagequyang, 0.5, [](SamplePhotoCell& cell) { cell.rightButton()->hide(); });
    // The group is set up before the form shows.
    m_plasticBinderRadio->cell();
    auto first = std::make_shared<SectionMaker>(std::vector<RowMakerPtr>{
        m_companyNameRow, m_formNameRow, m_itemNameRow, m_imagequyang, m_plasticBinderIDLabelRow, m_pcnoviewRow,
        m_plasticBinderRadio, m_plasticBinderIDviewRow});
    // Two sections: the rows and an empty trailing one.
    return {first, std::make_shared<SectionMaker>()};
}

void jieshouViewController::fillStepRows(const SampleData& record)
{
    m_plasticBinderIDLabelRow->subTitle = record.plasticbinderid;
}

QString jieshouViewController::chosenSealState() const
{
    // Before the cell exists no choice can have been made, so the seal counts as intact.
    if (!m_plasticBinderRadio->hasCell())
        return QStringLiteral("是");
    const std::vector<GroupItem>& items = m_plasticBinderRadio->cell()->radioGroupView()->radioGroupJSONData;
    if (items.empty())
        return QStringLiteral("是");
    const auto chosen = std::find_if(items.begin(), items.end(), [](const GroupItem& item) { return item.is_selected; });
    // The first selected item wins; if none is selected, the first item ("是") counts. For example,
    // 是 unselected and 否 selected gives "否".
    return (chosen != items.end() ? *chosen : items.front()).value;
}

std::optional<QString> jieshouViewController::stepProblem() const
{
    if (m_pcnoviewRow->text.value_or(QString()).isEmpty())
        return QStringLiteral("接收封签号不可为空");
    // A remark is required only when the seal is not intact; with "是" an empty remark passes.
    if (chosenSealState() != QStringLiteral("是") && m_plasticBinderIDviewRow->text.value_or(QString()).isEmpty())
        return QStringLiteral("备注不可为空");
    return std::nullopt;
}

SampleStepSave jieshouViewController::stepValues(const QString& now) const
{
    SampleStepSave save;
    save.key = SampleStepKey::receipt;
    save.plasticbinderid = m_plasticBinderIDLabelRow->subTitle.value_or(QString());
    save.samplingreceivetime = now;
    save.samplingreceiveoperator = User::shared().username().value_or(QString());
    save.sealnnotes = m_plasticBinderIDviewRow->text.value_or(QString());
    // The choice is saved as the text "True" or "False", and the remark is saved whatever the
    // choice.
    save.sealnumberstatus = chosenSealState() == QStringLiteral("是") ? QStringLiteral("True") : QStringLiteral("False");
    save.jcplasticbinderid = m_pcnoviewRow->text.value_or(QString());
    return save;
}

} // namespace app
