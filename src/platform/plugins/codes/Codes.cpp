// The code module: reading and drawing codes with the code library, loaded on first use.

// The reader's text() is UTF-8 only with this defined; without it, it is a wide string.
#define ZX_USE_UTF8 1

#include "platform/scan/CodesApi.h"

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>

#include <exception>

namespace {

// The writer's error-correction scale runs 0..8; the top level restores what a logo covers.
constexpr int kHighestCorrection = 8;

class Codes final : public scan::CodesApi {
public:
    explicit Codes(scan::CodesLog log) : m_log(log) {}

    std::vector<scan::ScanResult> read(const QImage& image) override
    {
        std::vector<scan::ScanResult> found;
        if (image.isNull())
            return found;
        const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
        const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                    int(gray.bytesPerLine()));
        ZXing::DecodeHints hints;
        hints.setTryHarder(true);
        hints.setTryRotate(true);
        // Codes that do not name their character set are taken as UTF-8, not ISO-8859-1, so that
        // Chinese text reads back.
        hints.setCharacterSet("UTF-8");

        ZXing::Results results;
        try {
            results = ZXing::ReadBarcodes(view, hints);
        } catch (const std::exception& e) {
            log(QStringLiteral("code reading failed: ") + QString::fromUtf8(e.what()));
            return found;
        }
        for (const ZXing::Result& result : results) {
            if (!result.isValid())
                continue;
            scan::ScanResult code;
            code.text = QString::fromStdString(result.text());
            code.format = QString::fromLatin1(ZXing::ToString(result.format()));
            const auto& position = result.position();
            for (const auto& point : {position.topLeft(), position.topRight(), position.bottomRight(),
                                      position.bottomLeft()})
                code.corners.append(QPointF(point.x, point.y));
            found.push_back(std::move(code));
        }
        return found;
    }

    QImage generate(scan::CodeKind kind, const QString& text, QSize size, bool highCorrection) override
    {
        if (text.isEmpty() || size.isEmpty())
            return {};
        ZXing::MultiFormatWriter writer(kind == scan::CodeKind::QRCode ? ZXing::BarcodeFormat::QRCode
                                                                       : ZXing::BarcodeFormat::Code128);
        if (kind == scan::CodeKind::QRCode) {
            writer.setEncoding(ZXing::CharacterSet::UTF8);
            if (highCorrection)
                writer.setEccLevel(kHighestCorrection);
        }
        ZXing::BitMatrix matrix;
        try {
            matrix = writer.encode(text.toStdWString(), size.width(), size.height());
        } catch (const std::exception& e) {
            log(QStringLiteral("code generation failed: ") + QString::fromUtf8(e.what()));
            return {};
        }
        if (matrix.width() <= 0 || matrix.height() <= 0)
            return {};
        QImage image(matrix.width(), matrix.height(), QImage::Format_RGB32);
        for (int y = 0; y < matrix.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < matrix.width(); ++x)
                line[x] = matrix.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        }
        // The writer never goes below the code's own module count; a smaller request is scaled.
        if (image.size() != size)
            image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        return image;
    }

private:
    void log(const QString& line) const
    {
        if (m_log)
            m_log(line);
    }

    scan::CodesLog m_log;
};

} // namespace

extern "C" __attribute__((visibility("default"))) scan::CodesApi* oaCodes(scan::CodesLog log)
{
    static Codes codes(log);
    return &codes;
}
