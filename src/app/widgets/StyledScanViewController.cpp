/*
 * Handles the codes the scan screen delivers. Each result whose text decodes as a page payload
 * opens that page's address in a web screen; any other text asks for confirmation and then opens
 * the text after passing it through addressWithUserValues. The my-code button is parented to the
 * loaded view and kept hidden. Pages open only while this screen sits in a navigation stack.
 */
#include "app/widgets/StyledScanViewController.h"

#include "app/core/Colors.h"

#include "app/widgets/MyCodeViewController.h"
#include "app/widgets/ScanResult.h"
#include "app/widgets/WebViewController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

namespace app {

StyledScanViewController::StyledScanViewController(QObject* parent)
    : ScanBarViewController(Album::shown, parent)
{
    m_btnMyQR = new ui::Button;
}

StyledScanViewController::~StyledScanViewController()
{
    // A button of a screen whose view never loaded has no owner yet.
    if (m_btnMyQR && m_btnMyQR->parent() == nullptr)
        delete m_btnMyQR;
}

void StyledScanViewController::viewDidLoad()
{
    ScanBarViewController::viewDidLoad();
    m_btnMyQR->setParent(view());
    m_btnMyQR->hide();
}

void StyledScanViewController::handleScanResults(const std::vector<scan::ScanResult>& results)
{
    for (const scan::ScanResult& result : results) {
        // A null text has nothing to decode or open, so that result is skipped.
        if (result.text.isNull())
            continue;
        platform::log::info(result.text);
        if (const std::optional<ScanResult> payload = decodeModel<ScanResult>(dictionaryFromJSONString(result.text))) {
            const QString address = notesPageAddress(*payload);
            platform::log::info(QStringLiteral("url = ") + address);
            openPage(address);
            // A decoded payload opens its page and never also raises the confirmation alert.
            continue;
        }
        auto* alert = new ui::AlertController(QStringLiteral("提示"), QStringLiteral("点击确定直接跳转"));
        // The alert can outlive this screen; the guarded pointer turns a late tap into nothing.
        QPointer<StyledScanViewController> self(this);
        const QString text = result.text;
        alert->addAction(QStringLiteral("确认"), ui::AlertController::ActionStyle::Default, [self, text] {
            if (self)
                self->openPage(addressWithUserValues(text));
        });
        // One alert is presented for each result that is not a page payload.
        present(alert, true);
    }
}

void StyledScanViewController::openPage(const QString& address)
{
    // Outside a navigation stack nothing opens, and no web screen is created.
    if (ui::NavigationController* nav = navigationController())
        nav->push(new WebViewController(address), true);
}

void StyledScanViewController::myCode()
{
    if (ui::NavigationController* nav = navigationController())
        nav->push(new MyCodeViewController, true);
}

} // namespace app
