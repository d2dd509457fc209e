#include "app/widgets/StyledScanViewController.h"

#include "app/core/Colors.h"

#include "app/widgets/MyCodeViewController.h"
#include "app/widgets/ScanImages.h"
#include "app/widgets/ScanResult.h"
#include "app/widgets/WebViewController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

namespace app {

StyledScanViewController::StyledScanViewController(QObject* parent) : ScanViewController(parent)
{
    // Made with the screen; placed on the bar when it is first shown.
    m_btnPhoto = new ui::Button;
    m_btnFlash = new ui::Button;
    m_btnMyQR = new ui::Button;
}

StyledScanViewController::~StyledScanViewController()
{
    // Buttons of a screen whose view never loaded have no owner yet.
    for (ui::Button* button : {m_btnPhoto.data(), m_btnFlash.data(), m_btnMyQR.data()}) {
        if (button != nullptr && button->parent() == nullptr)
            delete button;
    }
}

void StyledScanViewController::viewDidLoad()
{
    ScanViewController::viewDidLoad();
    setNeedCodeImage(true);
    if (style()) {
        ScanViewStyle raised = *style();
        raised.centerUpOffset += 10;
        setStyle(raised);
    }
    // The buttons belong to the view from now on, placed or not.
    m_btnPhoto->setParent(view());
    m_btnFlash->setParent(view());
    m_btnMyQR->setParent(view());
    m_btnPhoto->hide();
    m_btnFlash->hide();
    m_btnMyQR->hide();
}

void StyledScanViewController::viewDidAppear()
{
    ScanViewController::viewDidAppear();
    if (!m_bottomItemsView)
        buildBottomItems();
}

void StyledScanViewController::buildBottomItems()
{
    QWidget* root = view();
    auto* bar = new QWidget(root);
    bar->setGeometry(0, root->height() - 200, root->width(), 100);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, colors::scanBar);
    bar->setPalette(palette);
    m_bottomItemsView = bar;

    const QSize size(65, 87);
    auto place = [&](ui::Button* button, double fraction) {
        button->setParent(bar);
        button->resize(size);
        button->move(int(bar->width() * fraction - size.width() / 2.0), (bar->height() - size.height()) / 2);
        button->show();
    };
    m_btnFlash->setImage(ScanImages::flashOff());
    m_btnFlash->addTarget(this, &StyledScanViewController::openOrCloseFlash);
    place(m_btnFlash, 0.75);

    m_btnPhoto->setImage(ScanImages::album());
    m_btnPhoto->setImage(ScanImages::albumPressed(), ui::ControlState::Highlighted);
    m_btnPhoto->addTarget(this, &ScanViewController::openLocalPhoto);
    place(m_btnPhoto, 0.25);
    bar->show();
    bar->raise();
}

void StyledScanViewController::openOrCloseFlash()
{
    if (scanObj())
        toggleTorch();
    m_isOpenedFlash = !m_isOpenedFlash;
    m_btnFlash->setImage(m_isOpenedFlash ? ScanImages::flashOn() : ScanImages::flashOff());
}

void StyledScanViewController::handleScanResults(const std::vector<scan::ScanResult>& results)
{
    for (const scan::ScanResult& result : results) {
        if (result.text.isNull())
            continue;
        platform::log::info(result.text);
        if (const std::optional<ScanResult> payload = decodeModel<ScanResult>(dictionaryFromJSONString(result.text))) {
            const QString address = notesPageAddress(*payload);
            platform::log::info(QStringLiteral("url = ") + address);
            openPage(address);
            continue;
        }
        auto* alert = new ui::AlertController(QStringLiteral("提示"), QStringLiteral("点击确定直接跳转"));
        QPointer<StyledScanViewController> self(this);
        const QString text = result.text;
        alert->addAction(QStringLiteral("确认"), ui::AlertController::ActionStyle::Default, [self, text] {
            if (self)
                self->openPage(addressWithUserValues(text));
        });
        present(alert, true);
    }
}

void StyledScanViewController::openPage(const QString& address)
{
    if (ui::NavigationController* nav = navigationController())
        nav->push(new WebViewController(address), true);
}

void StyledScanViewController::myCode()
{
    if (ui::NavigationController* nav = navigationController())
        nav->push(new MyCodeViewController, true);
}

} // namespace app
