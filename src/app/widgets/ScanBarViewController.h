#pragma once

#include "app/widgets/ScanViewController.h"
#include "platform/ui/Button.h"

#include <QPointer>

namespace ui {
class Button;
}

namespace app {

// A scan screen with the bar of the later scan screens: the scan area raised 10 points more
// than its style says, an image of each code with its result, and a translucent bottom bar,
// built once on the first appearance, holding a flash button (right) and an album button (left,
// hidden unless asked for).
//
// A delivery acts on its first result with text; the others are dropped, and so are whole
// deliveries while the screen says a lookup is in flight (setLookupInFlight). A screen that
// handles each result itself overrides handleScanResults.
class ScanBarViewController : public ScanViewController {
    Q_OBJECT
public:
    enum class Album { hidden, shown };

    explicit ScanBarViewController(Album album = Album::hidden, QObject* parent = nullptr);
    ~ScanBarViewController() override;

    bool isOpenedFlash() const { return m_isOpenedFlash; }
    QWidget* bottomItemsView() const { return m_bottomItemsView; }
    ui::Button* btnPhoto() const { return m_btnPhoto; }
    ui::Button* btnFlash() const { return m_btnFlash; }

    // Toggles the torch (while the camera runs), the flag and the button's image.
    void openOrCloseFlash();

    void handleScanResults(const std::vector<scan::ScanResult>& results) override;
    bool isLookupInFlight() const { return m_lookupInFlight; }
    void setLookupInFlight(bool inFlight) { m_lookupInFlight = inFlight; }

protected:
    void viewDidLoad() override;
    void viewDidAppear() override;
    int demoCodesBottom() override;
    // The text of a delivery's first result with text.
    virtual void handleScannedText(const QString& text);
    // Builds the bar, once.
    void addScanBottomBar();

private:
    Album m_album;
    bool m_isOpenedFlash = false;
    bool m_lookupInFlight = false;
    QPointer<QWidget> m_bottomItemsView;
    QPointer<ui::Button> m_btnPhoto;
    QPointer<ui::Button> m_btnFlash;
};

} // namespace app
