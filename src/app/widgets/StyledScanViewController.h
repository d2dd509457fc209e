#pragma once

#include "app/widgets/ScanViewController.h"

#include <QPointer>

#include "platform/ui/Button.h"

namespace app {

// The questionnaire scan: a code naming a Notes form page opens that page for the signed-in
// user; any other text is opened as an address after a confirmation.
class StyledScanViewController : public ScanViewController {
    Q_OBJECT
public:
    explicit StyledScanViewController(QObject* parent = nullptr);
    ~StyledScanViewController() override;

    bool isOpenedFlash() const { return m_isOpenedFlash; }
    QWidget* bottomItemsView() const { return m_bottomItemsView; }
    ui::Button* btnPhoto() const { return m_btnPhoto; }
    ui::Button* btnFlash() const { return m_btnFlash; }

    void handleScanResults(const std::vector<scan::ScanResult>& results) override;
    void openOrCloseFlash();
    // Opens the my-code screen (no control of this screen offers it).
    void myCode();

protected:
    void viewDidLoad() override;
    void viewDidAppear() override;

private:
    void buildBottomItems();
    void openPage(const QString& address);

    bool m_isOpenedFlash = false;
    QPointer<QWidget> m_bottomItemsView;
    QPointer<ui::Button> m_btnPhoto;
    QPointer<ui::Button> m_btnFlash;
    QPointer<ui::Button> m_btnMyQR;
};

} // namespace app
