#include "app/widgets/ScanViewController.h"

#include "app/core/Colors.h"
#include "app/widgets/DemoScanCodes.h"

#include "platform/foundation/Bound.h"
#include "platform/media/ImagePicker.h"
#include "platform/scan/CodeReader.h"
#include "platform/scan/CodeScanner.h"
#include "platform/scan/CodesModule.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

#include <QPainter>

namespace app {

// The square the user aims at, over a dimmed surround.
class ScanViewController::ScanArea : public QWidget {
public:
    explicit ScanArea(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setStyle(const ScanViewStyle& style)
    {
        m_style = style;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const int side = int(width() * 0.7);
        const QPoint centre(width() / 2, int(height() / 2 - m_style.centerUpOffset));
        const QRect square(centre.x() - side / 2, centre.y() - side / 2, side, side);
        QRegion surround(rect());
        surround -= QRegion(square);
        p.setClipRegion(surround);
        p.fillRect(rect(), colors::dim);
        p.setClipping(false);
        p.setPen(QPen(colors::success, 3));
        const int corner = 18;
        for (const auto& [a, b, c] : {std::tuple{square.topLeft(), QPoint(corner, 0), QPoint(0, corner)},
                                      std::tuple{square.topRight(), QPoint(-corner, 0), QPoint(0, corner)},
                                      std::tuple{square.bottomLeft(), QPoint(corner, 0), QPoint(0, -corner)},
                                      std::tuple{square.bottomRight(), QPoint(-corner, 0), QPoint(0, -corner)}}) {
            p.drawLine(a, a + b);
            p.drawLine(a, a + c);
        }
        const QRect line(square.left() + 8, square.top() + side / 2 - 2, side - 16, 4);
        if (!m_style.animationImage.isNull())
            p.drawImage(line, m_style.animationImage);
        else
            p.fillRect(line, colors::scanLine);
    }

private:
    ScanViewStyle m_style;
};

ScanViewController::ScanViewController(QObject* parent) : ui::ViewController(parent)
{
    m_scanner = new scan::CodeScanner(this);
    m_scanner->onResults = platform::bound(
        this, [this](std::vector<scan::ScanResult> results) { handleScanResults(results); });
}

ScanViewController::~ScanViewController() = default;

void ScanViewController::setNeedCodeImage(bool need)
{
    m_needCodeImage = need;
    m_scanner->setKeepCodeImage(need);
}

scan::CodeScanner* ScanViewController::scanObj() const
{
    return m_scanner->isScanning() ? m_scanner : nullptr;
}

void ScanViewController::toggleTorch()
{
    m_torchOn = !m_torchOn;
    m_scanner->setTorchOn(m_torchOn);
}

void ScanViewController::openLocalPhoto()
{
    if (m_picker)
        return;
    auto* picker = new media::ImagePicker(media::ImageSource::PhotoLibrary, this);
    m_picker = picker;
    QPointer<ScanViewController> self(this);
    picker->onPicked = [self, picker](QImage image) {
        picker->deleteLater();
        if (self)
            self->readPicture(image);
    };
    picker->onCancelled = [picker] { picker->deleteLater(); };
    picker->present(view());
}

void ScanViewController::showError(const QString& message)
{
    auto* alert = new ui::AlertController(QStringLiteral("提示"), message);
    alert->addAction(QStringLiteral("确定"));
    present(alert, true);
}

void ScanViewController::readPicture(const QImage& image)
{
    if (!scan::CodesModule::isAvailable()) {
        showError(scan::CodesModule::unavailableMessage);
        return;
    }
    std::vector<scan::ScanResult> results =
        scan::CodeReader::read(image, m_needCodeImage ? scan::CodeImage::Keep : scan::CodeImage::Skip);
    if (results.empty()) {
        showError(QStringLiteral("识别失败"));
        return;
    }
    handleScanResults(results);
}

void ScanViewController::showDemoCodes()
{
    if (m_demoCodes)
        return;
    const std::vector<DemoScanCode> codes = demoScanCodes();
    if (codes.empty())
        return;
    const int width = view()->width();
    const int top = int(ui::Screen::statusBarHeight() + (navigationController() ? ui::Screen::navigationBarHeight() : 0));
    constexpr int kColumns = 3, kSide = 90, kCellHeight = kSide + 26, kHeader = 30;
    const int rows = int((codes.size() + kColumns - 1) / kColumns);
    auto* panel = new QWidget(view());
    panel->setGeometry(0, top, width, kHeader + rows * kCellHeight + 8);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colors::white);
    panel->setPalette(palette);
    auto* header = new ui::Label(QStringLiteral("没有摄像头，点选示例码扫描："), panel);
    header->setFont(ui::systemFont(14));
    header->setGeometry(12, 4, width - 24, kHeader - 8);
    const int cellWidth = width / kColumns;
    for (size_t i = 0; i < codes.size(); ++i) {
        const DemoScanCode code = codes[i];
        const QImage picture = demoCodePicture(code);
        const int x = int(i % kColumns) * cellWidth;
        const int y = kHeader + int(i / kColumns) * kCellHeight;
        auto* button = new ui::Button(panel);
        button->setImage(QPixmap::fromImage(picture.scaled(kSide, kSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        button->setGeometry(x + (cellWidth - kSide) / 2, y, kSide, kSide);
        button->addTarget(this, QStringLiteral("readDemoCode"), [this, picture](ui::Button*) { readPicture(picture); });
        auto* title = new ui::Label(code.title, panel);
        title->setFont(ui::systemFont(12));
        title->setAlignment(Qt::AlignCenter);
        title->setGeometry(x + 2, y + kSide + 2, cellWidth - 4, 20);
    }
    panel->show();
    panel->raise();
    m_demoCodes = panel;
}

void ScanViewController::handleScanResults(const std::vector<scan::ScanResult>&) {}

void ScanViewController::viewDidLoad()
{
    // The background is the view's own, by palette: a style sheet here would cascade to every
    // child and paint the translucent bottom bar solid black.
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, colors::black);
    view()->setPalette(palette);
    view()->setAutoFillBackground(true);
    m_preview = new QWidget(view());
    m_scanner->setPreview(m_preview);
    m_area = new ScanArea(view());
    viewDidLayoutSubviews();
}

void ScanViewController::viewDidLayoutSubviews()
{
    if (m_preview)
        m_preview->setGeometry(view()->rect());
    if (m_area)
        m_area->setGeometry(view()->rect());
}

void ScanViewController::viewDidAppear()
{
    if (m_area) {
        m_area->setStyle(m_style.value_or(ScanViewStyle{}));
        m_area->raise();
    }
    // Codes are read on every picture: without the reader there is nothing to scan for.
    if (!scan::CodesModule::isAvailable()) {
        showError(scan::CodesModule::unavailableMessage);
        return;
    }
    if (!m_scanner->start()) {
        const scan::FrameSource* source = m_scanner->frameSource();
        if (const QString why = source ? source->unavailableMessage() : QString(); !why.isEmpty())
            showError(why);
        showDemoCodes();
    }
}

void ScanViewController::viewWillDisappear()
{
    m_scanner->stop();
}

} // namespace app
