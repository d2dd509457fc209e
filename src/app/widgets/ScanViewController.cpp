#include "app/widgets/ScanViewController.h"

#include "app/core/Colors.h"
#include "app/core/Toasts.h"
#include "app/widgets/DemoScanCodes.h"

#include "platform/foundation/Bound.h"
#include "platform/foundation/Background.h"
#include "platform/media/ImagePicker.h"
#include "platform/scan/CodeReader.h"
#include "platform/scan/CodeScanner.h"
#include "platform/scan/CodesModule.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

#include <QPainter>
#include <QTextLayout>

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
    if (m_readingPicture)
        return;   // one picture at a time
    // A photo of many megapixels takes long to read, and the code module may still have to be
    // loaded: off the main thread, the screen busy meanwhile.
    struct Reading {
        bool readerMissing = false;
        std::vector<scan::ScanResult> results;
    };
    const scan::CodeImage codeImage = m_needCodeImage ? scan::CodeImage::Keep : scan::CodeImage::Skip;
    const quint64 appearance = m_appearance;
    m_readingPicture = true;
    showLoadingToast(this);
    platform::inBackground(
        this,
        [image, codeImage] {
            Reading reading;
            reading.readerMissing = !scan::CodesModule::isAvailable();
            if (!reading.readerMissing)
                reading.results = scan::CodeReader::read(image, codeImage);
            return reading;
        },
        [this, appearance](Reading reading) {
            m_readingPicture = false;
            hideLoadingToast(this);
            // A screen that has gone meanwhile (replaced, covered, or shown again since) acts on
            // nothing: its codes would open a form over whatever the user now sees.
            if (appearance != m_appearance || !m_onScreen)
                return;
            if (reading.readerMissing)
                showError(scan::CodesModule::unavailableMessage);
            else if (reading.results.empty())
                showError(QStringLiteral("识别失败"));
            else
                handleScanResults(reading.results);
        });
}

namespace {

constexpr int kDemoCodeSide = 90;
constexpr int kTitleLines = 2;

// Lines the label of a sample code takes for `text` at `width`, wrapped as the label wraps.
int lineCount(const QString& text, const QFont& font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

// The code with only `keep` of its characters, the first half and the last, around an ellipsis.
QString middleOf(const QString& code, qsizetype keep)
{
    qsizetype head = keep - keep / 2;
    qsizetype tail = keep / 2;
    if (head > 0 && code.at(head - 1).isHighSurrogate())
        --head;
    if (tail > 0 && code.at(code.size() - tail).isLowSurrogate())
        --tail;
    return code.left(head) + QChar(0x2026) + code.right(tail);
}

// A sample's title as its label shows it in `lines` lines: whole when it fits, else with the
// middle of the code taken out. The state in brackets at its end ("（电量低）", "（已废弃）") is
// what tells two codes of one kind apart: it is never cut.
QString fittedTitle(const QString& title, const QFont& font, int width, int lines)
{
    if (lineCount(title, font, width) <= lines)
        return title;
    qsizetype hintStart = -1;
    if (title.endsWith(u'）'))
        hintStart = title.lastIndexOf(u'（');
    else if (title.endsWith(u')'))
        hintStart = title.lastIndexOf(u'(');
    if (hintStart <= 0)
        hintStart = title.size();
    const QString code = title.left(hintStart);
    const QString hint = title.mid(hintStart);
    qsizetype fits = 0;
    qsizetype tooMany = code.size();
    while (tooMany - fits > 1) {
        const qsizetype keep = (fits + tooMany) / 2;
        if (lineCount(middleOf(code, keep) + hint, font, width) <= lines)
            fits = keep;
        else
            tooMany = keep;
    }
    return middleOf(code, fits) + hint;
}

} // namespace

void ScanViewController::showDemoCodes()
{
    if (m_demoCodes || m_demoCodesDrawing)
        return;
    std::vector<DemoScanCode> codes = demoScanCodes();
    if (codes.empty())
        return;
    // Drawing a dozen codes takes tens of milliseconds: off the main thread.
    m_demoCodesDrawing = true;
    platform::inBackground(
        this,
        [codes = std::move(codes)] {
            std::vector<DemoCodeSample> samples;
            for (const DemoScanCode& code : codes) {
                QImage picture = demoCodePicture(code);
                QImage icon = picture.scaled(kDemoCodeSide, kDemoCodeSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
                samples.push_back({code, std::move(picture), std::move(icon)});
            }
            return samples;
        },
        [this](const std::vector<DemoCodeSample>& samples) {
            m_demoCodesDrawing = false;
            if (m_onScreen)
                buildDemoCodes(samples);
        });
}

void ScanViewController::buildDemoCodes(const std::vector<DemoCodeSample>& samples)
{
    const int width = view()->width();
    const int top = int(ui::Screen::statusBarHeight() + (navigationController() ? ui::Screen::navigationBarHeight() : 0));
    constexpr int kColumns = 3, kSide = kDemoCodeSide, kHeader = 30;
    const int cellWidth = width / kColumns;
    // Between the bars, scrolling when the codes need more room: none hides under a bar.
    auto* panel = new ui::ScrollView(view());
    panel->setContentInsetAdjustmentBehavior(ui::ScrollView::ContentInsetAdjustment::Never);
    panel->setBackgroundColor(colors::white);
    QWidget* content = panel->contentView();
    auto* header = new ui::Label(QStringLiteral("没有摄像头，点选示例码扫描："), content);
    header->setFont(ui::systemFont(14));
    header->setGeometry(12, 4, width - 24, kHeader - 8);

    // Each title in up to two lines under its code: the cells are as tall as the tallest needs.
    const QFont titleFont = ui::systemFont(12);
    const int titleWidth = cellWidth - 4;
    std::vector<ui::Label*> titles;
    int titleHeight = 0;
    for (const DemoCodeSample& sample : samples) {
        auto* title = new ui::Label(content);
        title->setFont(titleFont);
        title->setNumberOfLines(kTitleLines);
        title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        title->setText(fittedTitle(sample.code.title, titleFont, titleWidth, kTitleLines));
        titleHeight = std::max(titleHeight, title->sizeThatFits(QSize(titleWidth, 0)).height());
        titles.push_back(title);
    }
    const int cellHeight = kSide + 2 + titleHeight + 6;
    const int rows = int((samples.size() + kColumns - 1) / kColumns);
    const int contentHeight = kHeader + rows * cellHeight + 8;
    panel->setGeometry(0, top, width, std::max(0, std::min(contentHeight, demoCodesBottom() - top)));
    panel->setContentSize(QSizeF(width, contentHeight));
    for (size_t i = 0; i < samples.size(); ++i) {
        const DemoCodeSample& sample = samples[i];
        const int x = int(i % kColumns) * cellWidth;
        const int y = kHeader + int(i / kColumns) * cellHeight;
        auto* button = new ui::Button(content);
        button->setImage(QPixmap::fromImage(sample.icon));
        button->setGeometry(x + (cellWidth - kSide) / 2, y, kSide, kSide);
        button->addTarget(this, QStringLiteral("readDemoCode"),
                          [this, picture = sample.picture](ui::Button*) { readPicture(picture); });
        titles[i]->setGeometry(x + 2, y + kSide + 2, titleWidth, titleHeight);
    }
    panel->show();
    panel->raise();
    m_demoCodes = panel;
}

int ScanViewController::demoCodesBottom()
{
    return view()->height();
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
    // The area stays where it was made, right over the camera's picture: whatever the screen lays
    // over it later (the bar, the panel of sample codes) stays on top however often it appears.
    if (m_area)
        m_area->setStyle(m_style.value_or(ScanViewStyle{}));
    m_onScreen = true;
    const quint64 appearance = ++m_appearance;
    m_reader = Reader::unknown;
    m_cameraMissing = false;
    // Codes are read on every picture: without the reader there is nothing to scan for. Its
    // module is loaded off the main thread while the camera starts.
    platform::inBackground(this, [] { return scan::CodesModule::isAvailable(); }, [this, appearance](bool available) {
        if (appearance != m_appearance || !m_onScreen)
            return;
        m_reader = available ? Reader::available : Reader::missing;
        if (!available) {
            m_scanner->stop();
            showError(scan::CodesModule::unavailableMessage);
        } else if (m_cameraMissing) {
            showCameraMissing();
        }
    });
    startCamera(appearance);
}

void ScanViewController::startCamera(quint64 appearance)
{
    if (!m_scanner->isReady()) {
        // The camera module and the media backend load off the main thread; the screen shows at
        // once, busy until they have.
        showLoadingToast(this);
        m_scanner->prepare([this, appearance] {
            hideLoadingToast(this);
            if (appearance == m_appearance && m_onScreen)
                startCamera(appearance);
        });
        return;
    }
    if (m_reader == Reader::missing || m_scanner->start())
        return;
    // What to say of the camera waits for the reader: without it, the reader is what is missing.
    m_cameraMissing = true;
    if (m_reader == Reader::available)
        showCameraMissing();
}

void ScanViewController::showCameraMissing()
{
    m_cameraMissing = false;
    const scan::FrameSource* source = m_scanner->frameSource();
    if (const QString why = source ? source->unavailableMessage() : QString(); !why.isEmpty())
        showError(why);
    showDemoCodes();
}

void ScanViewController::viewWillDisappear()
{
    m_onScreen = false;
    m_scanner->stop();
}

} // namespace app
