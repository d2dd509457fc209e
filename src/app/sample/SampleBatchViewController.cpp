/*
 * Looks up a sample list by batch number for one step: sampling, confirmation or receipt. The
 * three subclasses differ only in title and step key. Confirm checks the typed number, disables
 * the button and starts the fetch. On success the list is stored and the step screen for the same
 * key is pushed; on failure the button comes back and a login-aware alert shows. The scan bar
 * button instead pushes a scanner carrying the same step key.
 */
#include "app/sample/SampleBatchViewController.h"

#include "app/account/LoginRouting.h"
#include "app/core/AppImages.h"
#include "app/core/Colors.h"
#include "app/core/Toasts.h"
#include "app/formlist/FormRows.h"
#include "app/formlist/FormText.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/formmakers/SectionMaker.h"
#include "app/formmakers/TextFieldRow.h"
#include "app/formmakers/headerfooters/ButtonFooter.h"
#include "app/sample/SampleScanViewControllers.h"
#include "app/sample/SampleStepScreens.h"
#include "platform/foundation/Bound.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Theme.h"

namespace app {

SampleBatchViewController::SampleBatchViewController(const QString& title, const QString& stepKey, QObject* parent)
    : FormTableViewController(ui::TableView::Style::Plain, parent)
    , m_title(title)
    , m_stepKey(stepKey)
    , m_formNameRow(std::make_shared<LabelTitleRow>())
    , m_pcnoRow(std::make_shared<TextFieldRow>())
    , m_jiangeRow(std::make_shared<LabelRow>())
    , m_cundangsongqianRow(formrows::actionFooter(QStringLiteral("确认"), [this] { confirmBatchNumber(); }))
{
    m_pcnoRow->title = QStringLiteral("批次编号");
    m_pcnoRow->titleColor = colors::pureBlue;
    m_pcnoRow->cellSetup([](TextFieldCell& cell) {
        cell.textField()->setPlaceholder(QStringLiteral("请输入批次编号"));
        cell.textField()->setBorderStyle(ui::TextField::BorderStyle::RoundedRect);
    });
}

SampleBatchViewController::~SampleBatchViewController()
{
    // The scan button is made without a parent in `viewDidLoad`. If the navigation item never
    // re-parented it, nothing else owns it, so it is deleted here; a parented button is left to
    // its parent.
    if (m_scanButton && !m_scanButton->parent())
        delete m_scanButton;
}

ui::Button* SampleBatchViewController::confirmButton() const
{
    return m_cundangsongqianRow->view()->button();
}

void SampleBatchViewController::viewDidLoad()
{
    FormTableViewController::viewDidLoad();
    setTitle(m_title);
    setLeftBarButton(appImage(QStringLiteral("navi_go_back.png"), 22, colors::systemBlue),
                     appImage(QStringLiteral("naviback-4.png"), 22, colors::disabledText));
    // `resize(50, 30)` fixes the button's size for the bar; the button has no parent until the
    // navigation item takes it.
    m_scanButton = new ui::Button(nullptr, ui::Button::Type::Custom);
    m_scanButton->resize(50, 30);
    m_scanButton->setTitle(QStringLiteral("扫码"));
    // The bar is light here: its tint, so the title shows.
    m_scanButton->setTitleColor(ui::Theme::tintColor());
    m_scanButton->addTarget(this, &SampleBatchViewController::rightBarButtonClick);
    navigationItem().setRightItem(m_scanButton);

    auto section = std::make_shared<SectionMaker>(std::vector<RowMakerPtr>{m_formNameRow, m_pcnoRow, m_jiangeRow});
    section->setFooterViewMaker(m_cundangsongqianRow);
    formMaker()->append(section);
    formMaker()->reload();
}

void SampleBatchViewController::setConfirmEnabled(bool enabled)
{
    confirmButton()->setEnabled(enabled);
    // The fill follows the enabled state, so a disabled button also looks disabled.
    confirmButton()->setBackgroundColor(enabled ? colors::link : colors::disabledFill);
}

void SampleBatchViewController::confirmBatchNumber()
{
    // Sent as typed: spaces are part of a batch number.
    const QString pcno = formtext::typedValue(*m_pcnoRow);
    // Only an empty string is refused; a value of only spaces is sent.
    if (pcno.isEmpty()) {
        showToast(this, QStringLiteral("批次编号不可为空"));
        return;
    }
    // The button stays disabled while the request runs, so a second tap cannot start a second
    // lookup. Both result handlers re-enable it.
    setConfirmEnabled(false);
    showLoadingToast(this);
    fetchSampleByBatch(m_stepKey, pcno, platform::bound(this, [this](const SampleList& list) { showFoundSample(list); }),
                       platform::bound(this, [this](qint64 code, const QString& message) {
                           batchLookupFailed(code, message);
                       }));
}

void SampleBatchViewController::showFoundSample(const SampleList& list)
{
    // The list is stored first because the step screen is built from `currentSampleList()`. If
    // nothing is stored, an empty list is used.
    takeFoundSampleList(list);
    hideLoadingToast(this);
    setConfirmEnabled(true);
    ui::NavigationController* navigation = navigationController();
    // Without a navigation controller the list is still stored and the button re-enabled, but no
    // screen is shown.
    if (!navigation)
        return;
    ui::ViewController* step = makeSampleStepScreen(m_stepKey, currentSampleList().value_or(SampleList{}));
    if (!step)
        return;
    step->setHidesBottomBarWhenPushed(true);
    navigation->push(step);
}

void SampleBatchViewController::batchLookupFailed(qint64 code, const QString& message)
{
    hideLoadingToast(this);
    setConfirmEnabled(true);
    // Errors go through the login-aware alert, so the code can route to a remote-login prompt,
    // using the alternate message text.
    showRemoteLoginAlert(this, code, message, kRemoteLoginMessageAlt);
}

void SampleBatchViewController::rightBarButtonClick()
{
    openRecordCodeScan();
}

void SampleBatchViewController::openRecordCodeScan()
{
    // The scanner is handed to the navigation controller on push, or deleted when there is none,
    // so it never leaks.
    auto* scanner = new ScanSampelViewController;
    scanner->keys = m_stepKey;
    if (ui::NavigationController* navigation = navigationController())
        navigation->push(scanner);
    else
        delete scanner;
}

// Each subclass only fixes the title and the step key that the lookup and the pushed screens use.
quyangSanViewController::quyangSanViewController(QObject* parent)
    : SampleBatchViewController(QStringLiteral("取样记录"), SampleStepKey::sampling, parent)
{
}

centerSanViewController::centerSanViewController(QObject* parent)
    : SampleBatchViewController(QStringLiteral("样品确认"), SampleStepKey::confirmation, parent)
{
}

jieshouSanViewController::jieshouSanViewController(QObject* parent)
    : SampleBatchViewController(QStringLiteral("样品接收"), SampleStepKey::receipt, parent)
{
}

} // namespace app
