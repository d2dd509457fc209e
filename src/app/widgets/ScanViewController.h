#pragma once

#include "app/widgets/DemoScanCodes.h"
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
// camera or code module the screen says so in an alert. The modules are loaded, and pictures
// read, off the main thread: the screen shows at once, busy until they are done.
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
    // Reads the codes in a picture and hands them to handleScanResults, on a later turn; a
    // picture without codes shows "提示" / "识别失败". A picture handed in while one is being
    // read is dropped, and so is what is read once the screen has gone or appeared again.
    void readPicture(const QImage& image);
    // Without a camera, under the demo: the panel of sample codes to tap (demoScanCodes), whose
    // pictures go through readPicture. Null otherwise.
    QWidget* demoCodesView() const { return m_demoCodes; }

    virtual void handleScanResults(const std::vector<scan::ScanResult>& results);

protected:
    // The lowest point the panel of sample codes may reach: the view's bottom, or the top of a
    // bar the screen lays over the picture.
    virtual int demoCodesBottom();
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void viewDidLayoutSubviews() override;

private:
    class ScanArea;
    enum class Reader { unknown, available, missing };
    void startCamera(quint64 appearance);
    void showCameraMissing();
    struct DemoCodeSample {
        DemoScanCode code;
        QImage picture;   // what a tap reads
        QImage icon;      // what the panel shows
    };
    void showDemoCodes();
    void buildDemoCodes(const std::vector<DemoCodeSample>& samples);
    void showError(const QString& message);

    std::optional<ScanViewStyle> m_style;
    bool m_needCodeImage = false;
    bool m_torchOn = false;
    bool m_onScreen = false;
    bool m_readingPicture = false;
    bool m_demoCodesDrawing = false;
    bool m_cameraMissing = false;   // said once the reader is known to be there
    Reader m_reader = Reader::unknown;
    quint64 m_appearance = 0;       // counts appearances: answers of an earlier one are dropped
    scan::CodeScanner* m_scanner = nullptr;
    QPointer<QWidget> m_preview;   // where the camera's live picture shows
    QPointer<ScanArea> m_area;
    QPointer<media::ImagePicker> m_picker;
    QPointer<QWidget> m_demoCodes;
};

} // namespace app
