/*
 * Implements the part the three sample step screens share. The constructor makes the record rows.
 * viewDidLoad resets the picture cache, asks the subclass for its sections, puts the "确认" footer
 * under the last one, and fills the rows from the first record before appending them. "确认" runs
 * checkSampleStep: the subclass's stepProblem, then a confirmation, then submitSampleStep, which
 * gathers the subclass's stepValues, adds the record's form number and saves. A step's seal row
 * sends its scan button to openSealScan, whose scanner hands the text back to applySealScan.
 */
#include "app/sample/SampleStepViewController.h"

#include "app/core/AppImages.h"
#include "app/core/Colors.h"
#include "app/core/FormDate.h"
#include "app/core/Toasts.h"
#include "app/formlist/FormRows.h"
#include "app/formlist/FormText.h"
#include "app/formmakers/FormMaker.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/formmakers/ScreenAlerts.h"
#include "app/formmakers/SectionMaker.h"
#include "app/sample/SampleScanViewControllers.h"
#include "app/sample/SealRows.h"
#include "app/widgets/ImageAmplification.h"
#include "app/widgets/PhotoUploadReply.h"
#include "platform/foundation/Bound.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageDownloader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <QPointer>
#include <QUrl>

namespace app {

void SamplePhotoCell::layoutSubviews()
{
    ImageCell::layoutSubviews();
    // Placed after the base layout so this geometry wins: a 60-point square at x 102, centred
    // vertically; in a 60-point row its top is (60 - 60) / 2 = 0.
    if (ui::ImageView* picture = coverImageView())
        picture->setGeometry(102, (contentView()->height() - 60) / 2, 60, 60);
}

bool isSamplePhotoAddress(const QString& address)
{
    // StrictMode rejects badly formed addresses instead of repairing them. A missing host, or any
    // scheme but http or https, also fails, so an empty address is never shown.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

SampleStepViewController::SampleStepViewController(const QString& formTitle, QObject* parent)
    : FormBaseViewController(kTableName, ui::TableView::Style::Plain, parent)
{
    m_companyNameRow = formrows::heading(22);
    m_formNameRow = formrows::heading(20, formTitle);
    // The form name is underlined across the whole row.
    m_formNameRow->cellUpdate([](LabelTitleCell& cell) { cell.setSeparatorInset(QMarginsF(0, 0, 0, 0)); });
    m_itemNameRow = formrows::value(QStringLiteral("物料名称"));
    m_tsamplingLocationRow = formrows::value(QStringLiteral("取样位置"));
    m_samplingDateRow = formrows::value(QStringLiteral("取样时间"));
    m_samplingOperatorRow = formrows::value(QStringLiteral("取样人员"));
    m_accompanyFlowRow = formrows::value(QStringLiteral("陪同人员"));
    // Both texts are emptied and selection is turned off, so the row shows nothing and does not
    // highlight when tapped.
    m_jiangeRow = std::make_shared<LabelRow>();
    m_jiangeRow->title = QString();
    m_jiangeRow->subTitle = QString();
    m_jiangeRow->cellSetup([](LabelCell& cell) {
        cell.setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    });
}

SampleStepViewController::~SampleStepViewController() = default;

ui::Button* SampleStepViewController::confirmButton() const
{
    return sendButton();
}

const SampleData* SampleStepViewController::record() const
{
    // Null both when no list was set and when the list is empty, so an empty lookup still opens
    // the step with its record rows left unfilled.
    return m_detailmodel && !m_detailmodel->empty() ? &m_detailmodel->front() : nullptr;
}

void SampleStepViewController::viewDidLoad()
{
    FormBaseViewController::viewDidLoad();
    // A fresh picture cache for each step: its disk files go on a worker thread.
    ui::ImageDownloader::shared().reset();
    setTitle(QStringLiteral("填写取样记录"));
    setLeftBarButton(appImage(QStringLiteral("navi_go_back.png"), 22, colors::systemBlue),
                     appImage(QStringLiteral("naviback-4.png"), 22, colors::disabledText));
    loadFormNames();
    std::vector<std::shared_ptr<SectionMaker>> sections = buildSections();
    // The footer goes under the last section the subclass built, so buildSections must return at
    // least one section; back() on an empty vector is undefined.
    addSendFooter(*sections.back(), [this] { checkSampleStep(); }, QStringLiteral("确认"));
    setLockedButtonColor(colors::disabledFill);
    // Rows are filled before they are appended and reloaded, so the record appears on the first
    // display.
    fillSampleRows();
    for (const auto& section : sections)
        formMaker()->append(section);
    formMaker()->reload();
}

void SampleStepViewController::fillSampleRows()
{
    const SampleData* r = record();
    if (!r)
        return;
    m_itemNameRow->subTitle = r->itemname;
    m_tsamplingLocationRow->subTitle = r->samplinglocation;
    m_samplingDateRow->subTitle = r->samplingdate;
    m_samplingOperatorRow->subTitle = r->samplingoperator;
    m_accompanyFlowRow->subTitle = r->accompanyflow;
    // The subclass fills its own rows only when a record exists.
    fillStepRows(*r);
}

void SampleStepViewController::formNamesArrived(const CompanyFormNameModel&)
{
    // The heading takes companyname() once the names reply has arrived; update() refreshes the row
    // with it.
    m_companyNameRow->title = companyname();
    m_companyNameRow->update();
}

void SampleStepViewController::showRecordPhoto(ImageRowMaker<SamplePhotoCell>& row, double alpha,
                                               std::function<void(SamplePhotoCell&)> more)
{
    row.title = QStringLiteral("取样图片");
    row.setRowHeight(60);
    // A missing record or photo field gives the empty string, which isSamplePhotoAddress rejects.
    const QString address = record() ? formtext::orEmpty(record()->mage) : QString();
    const bool shown = isSamplePhotoAddress(address);
    if (shown) {
        // The address is logged without its query part.
        platform::log::info(QStringLiteral("图片地址") + withoutQuery(address));
        row.imageUrl = address;
    }
    row.cellSetup([shown, alpha, more](SamplePhotoCell& cell) {
        // The step's own set-up runs first, so the separator, accessory and picture settings below
        // override anything it sets on them.
        if (more)
            more(cell);
        cell.setSeparatorInset(QMarginsF(0, 0, 0, 0));
        cell.setAccessory(ui::TableViewCell::Accessory::None);
        ui::ImageView* picture = cell.coverImageView();
        picture->setUserInteractionEnabled(true);
        picture->setVisible(shown);
        // The tap handler holds only a QPointer, so a tap that arrives after the picture is gone
        // does nothing.
        QPointer<ui::ImageView> weak(picture);
        new ui::TapGestureRecognizer(picture, [weak, alpha](ui::TapGestureRecognizer&) {
            if (weak)
                ImageAmplification::shared().showFullScreen(weak, alpha);
        });
    });
}

void SampleStepViewController::setUpSealRow(const std::shared_ptr<TextViewScanRow>& row, const QString& title,
                                            const QString& placeholder,
                                            std::function<SealScanViewController*()> makeScanner)
{
    row->title = title;
    // Kept so that openSealScan and applySealScan can tell whether this step has a seal row at
    // all.
    m_sealRow = row;
    m_makeSealScanner = std::move(makeScanner);
    // Typing in the area is held to kSealLimit, 45 characters.
    m_sealArea = makeFormTextArea<TextViewScanCell>(row, kSealLimit, placeholder, this);
    row->cellUpdate([](TextViewScanCell& cell) { cell.rightButton()->setImage(sampleScanButtonImage()); });
    row->onRightButtonClick = [this] { openSealScan(); };
}

void SampleStepViewController::openSealScan()
{
    if (!m_sealRow || !m_makeSealScanner)
        return;
    // A new scanner is made on each tap; the step keeps only the factory.
    SealScanViewController* scanner = m_makeSealScanner();
    // The callback can fire after this screen is gone, so it checks a QPointer first.
    QPointer<SampleStepViewController> self(this);
    scanner->scanResultCallback = [self](const QString& text) {
        if (self)
            self->applySealScan(text);
    };
    // Without a navigation controller the scanner cannot be shown, so it is deleted rather than
    // left behind.
    if (ui::NavigationController* navigation = navigationController())
        navigation->push(scanner);
    else
        delete scanner;
}

void SampleStepViewController::applySealScan(const QString& text)
{
    if (!m_sealRow)
        return;
    platform::log::info(QStringLiteral("result") + text);
    // A scanned seal is taken whole, whatever its length, and counted.
    m_sealArea->setTextUncut(text);
}

void SampleStepViewController::checkSampleStep()
{
    // A problem message shows as a toast, and nothing is sent.
    if (const std::optional<QString> problem = stepProblem()) {
        showToast(this, *problem);
        return;
    }
    // The save runs only if the user accepts the kSaveTitle question.
    confirmSaveAndSend([this] { submitSampleStep(); }, kSaveTitle);
}

void SampleStepViewController::submitSampleStep()
{
    beginCreate();
    // The save time is read once, to the second, and passed to the subclass, which puts it in
    // whichever of its values takes a time.
    SampleStepSave save = stepValues(formdate::formatDateTimeSeconds(formdate::now()));
    // Set after stepValues, so it replaces whatever the subclass put there; without a record it is
    // sent empty.
    save.frmnob = record() ? formtext::orEmpty(record()->frmnob) : QString();
    saveSampleStep(save,
                   platform::bound(this,
                                   [this](const SampleReturnDataModel& reply) {
                                       // A missing form name or message shows as an empty string
                                       // in the alert.
                                       hideLoadingToast(this);
                                       // "确认" stays locked: the step is saved and the screen closes.
                                       app::presentClosingAlert(this, reply.frmname.value_or(QString()),
                                                           reply.msg.value_or(QString()));
                                   }),
                   createFailure());
}

} // namespace app
