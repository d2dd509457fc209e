/*
 * Adds the bottom bar to the scan screen. The constructor makes the flash and album buttons with
 * no parent. viewDidLoad hands them to the view, hidden, and raises the scan area 10 points. The
 * first viewDidAppear builds the bar and places both buttons on it. The flash button toggles the
 * torch and its image, the album button opens the base screen's photo picker, and scan deliveries
 * reach handleScannedText with their first non-empty text unless a lookup is in flight.
 */
#include "app/widgets/ScanBarViewController.h"

#include "app/core/Colors.h"
#include "app/widgets/ScanImages.h"
#include "platform/ui/Button.h"

namespace app {

ScanBarViewController::ScanBarViewController(Album album, QObject* parent)
    : ScanViewController(parent)
    , m_album(album)
{
    // Made with the screen; placed on the bar when it is first shown.
    m_btnPhoto = new ui::Button;
    m_btnFlash = new ui::Button;
}

ScanBarViewController::~ScanBarViewController()
{
    // Buttons of a screen whose view never loaded have no owner yet.
    for (ui::Button* button : {m_btnPhoto.data(), m_btnFlash.data()}) {
        if (button != nullptr && button->parent() == nullptr)
            delete button;
    }
}

void ScanBarViewController::viewDidLoad()
{
    ScanViewController::viewDidLoad();
    // Has the scanner and the picture reader keep each code's picture with its result.
    setNeedCodeImage(true);
    // With no style set nothing is raised; the area then paints with a default style.
    if (style()) {
        ScanViewStyle raised = *style();
        raised.centerUpOffset += 10;
        setStyle(raised);
    }
    // The buttons belong to the view from now on, placed or not.
    m_btnPhoto->setParent(view());
    m_btnFlash->setParent(view());
    m_btnPhoto->hide();
    m_btnFlash->hide();
}

void ScanBarViewController::viewDidAppear()
{
    ScanViewController::viewDidAppear();
    addScanBottomBar();
}

namespace {

// The bar's top, above the view's bottom, and its height.
constexpr int kBarRise = 200;
constexpr int kBarHeight = 100;

} // namespace

int ScanBarViewController::demoCodesBottom()
{
    // Sample codes end at the bar's top, or at the spot the bar will take (200 above the view's
    // bottom) before it exists.
    return m_bottomItemsView ? m_bottomItemsView->y() : view()->height() - kBarRise;
}

void ScanBarViewController::addScanBottomBar()
{
    // Appearing again builds nothing, so the buttons' targets are never added twice.
    if (m_bottomItemsView)
        return;
    QWidget* root = view();
    auto* bar = new QWidget(root);
    // Full width, top 200 above the view's bottom and 100 high: on a 700-high view the bar covers
    // 500 to 600 and leaves 100 below it.
    bar->setGeometry(0, root->height() - kBarRise, root->width(), kBarHeight);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, colors::scanBar);
    bar->setPalette(palette);
    m_bottomItemsView = bar;

    const QSize size(65, 87);
    auto place = [&](ui::Button* button, double fraction) {
        button->setParent(bar);
        button->resize(size);
        // Centres the 65×87 button on the given fraction of the bar's width and vertically; on a
        // 400-wide bar the flash at 0.75 gets x = int(300 − 32.5) = 267 and y = (100 − 87) / 2 =
        // 6.
        button->move(int(bar->width() * fraction - size.width() / 2.0), (bar->height() - size.height()) / 2);
    };
    m_btnFlash->setImage(ScanImages::flashOff());
    m_btnFlash->addTarget(this, &ScanBarViewController::openOrCloseFlash);
    place(m_btnFlash, 0.75);
    m_btnFlash->show();

    m_btnPhoto->setImage(ScanImages::album());
    m_btnPhoto->setImage(ScanImages::albumPressed(), ui::ControlState::Highlighted);
    m_btnPhoto->addTarget(this, &ScanViewController::openLocalPhoto);
    place(m_btnPhoto, 0.25);
    // Placed and targeted either way, but shown only when the screen was made with Album::shown.
    m_btnPhoto->setVisible(m_album == Album::shown);
    bar->show();
    bar->raise();
}

void ScanBarViewController::openOrCloseFlash()
{
    // scanObj is null unless the scanner is scanning, so the torch only switches while the camera
    // runs; the flag and image flip either way.
    if (scanObj())
        toggleTorch();
    m_isOpenedFlash = !m_isOpenedFlash;
    m_btnFlash->setImage(m_isOpenedFlash ? ScanImages::flashOn() : ScanImages::flashOff());
}

void ScanBarViewController::handleScanResults(const std::vector<scan::ScanResult>& results)
{
    // While a lookup is in flight the whole delivery is dropped, not kept for later.
    if (m_lookupInFlight)
        return;
    for (const scan::ScanResult& result : results) {
        if (!result.text.isEmpty()) {
            handleScannedText(result.text);
            return;
        }
    }
}

// Does nothing here; subclasses decide what a scanned text means.
void ScanBarViewController::handleScannedText(const QString&) {}

} // namespace app
