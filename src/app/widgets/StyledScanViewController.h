#pragma once

#include "app/widgets/ScanBarViewController.h"

#include <QPointer>

#include "platform/ui/Button.h"

namespace app {

// The questionnaire scan: a code naming a Notes form page opens that page for the signed-in
// user; any other text is opened as an address after a confirmation. Every result of a
// delivery is handled; the album button shows.
class StyledScanViewController : public ScanBarViewController {
    Q_OBJECT
public:
    explicit StyledScanViewController(QObject* parent = nullptr);
    ~StyledScanViewController() override;

    void handleScanResults(const std::vector<scan::ScanResult>& results) override;
    // Opens the my-code screen (no control of this screen offers it).
    void myCode();

protected:
    void viewDidLoad() override;

private:
    void openPage(const QString& address);

    QPointer<ui::Button> m_btnMyQR;
};

} // namespace app
