#pragma once

#include "platform/scan/ScanResult.h"
#include "platform/ui/ViewController.h"

#include <QImage>
#include <QPointer>

#include <optional>
#include <vector>

namespace scan {
class CodeScanner;
}
namespace media {
class ImagePicker;
}

namespace app {

// How the scan area looks.
struct ScanViewStyle {
    // Points the scan area's centre sits above the view's centre.
    double centerUpOffset = 44;
    // The line that sweeps the scan area; none draws a plain line.
    QImage animationImage;
};

// A screen that reads codes with the camera, or from a picture of the album. Scanning starts
// each time the screen has appeared (runAppearAgain() resumes it) and stops when it goes.
// Subclasses override handleScanResults; the scanner stops after each delivery. Without the
// camera or code module the screen says so in an alert.
class ScanViewController : public ui::ViewController {
    Q_OBJECT
public:
    explicit ScanViewController(QObject* parent = nullptr);
    ~ScanViewController() override;

    const std::optional<ScanViewStyle>& style() const { return m_style; }
    void setStyle(const ScanViewStyle& style) { m_style = style; }

    // With this on, each result carries the picture of its code.
    bool isNeedCodeImage() const { return m_needCodeImage; }
    void setNeedCodeImage(bool need);

    // Present while the camera runs; toggles the torch.
    scan::CodeScanner* scanObj() const;
    void toggleTorch();

    // Lets the user pick a picture and reads the codes in it (readPicture).
    void openLocalPhoto();
    // Reads the codes in a picture and hands them to handleScanResults; a picture without codes
    // shows "提示" / "识别失败".
    void readPicture(const QImage& image);
    // Without a camera, under the demo: the panel of sample codes to tap (demoScanCodes), whose
    // pictures go through readPicture. Null otherwise.
    QWidget* demoCodesView() const { return m_demoCodes; }

    virtual void handleScanResults(const std::vector<scan::ScanResult>& results);

protected:
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void viewDidLayoutSubviews() override;

private:
    class ScanArea;
    void showDemoCodes();
    void showError(const QString& message);

    std::optional<ScanViewStyle> m_style;
    bool m_needCodeImage = false;
    bool m_torchOn = false;
    scan::CodeScanner* m_scanner = nullptr;
    QPointer<QWidget> m_preview;   // where the camera's live picture shows
    QPointer<ScanArea> m_area;
    QPointer<media::ImagePicker> m_picker;
    QPointer<QWidget> m_demoCodes;
};

} // namespace app
