#pragma once

#include "platform/scan/ScanResult.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <vector>

namespace scan {

// What the code module offers the layer. The module is loaded on first use (CodesModule); it
// links the code library the program itself does not. Its functions may be called from any
// thread.

// Writes one line to the program's log.
using CodesLog = void (*)(const QString& line);

enum class CodeKind { QRCode, Code128 };

class CodesApi {
public:
    virtual ~CodesApi() = default;

    // Every code in the picture, with its text, type and corners (no code image). Texts that do
    // not name their character set are read as UTF-8.
    virtual std::vector<ScanResult> read(const QImage& image) = 0;
    // A black-on-white code of exactly `size`, or a null image when the text does not fit the
    // code or the text or size is empty. QR codes hold UTF-8; `highCorrection` gives a QR code
    // the highest error correction (for a logo over its centre).
    virtual QImage generate(CodeKind kind, const QString& text, QSize size, bool highCorrection) = 0;
};

} // namespace scan

// The module's entry point: one shared instance, which logs through `log`.
using OaCodesEntry = scan::CodesApi*(scan::CodesLog log);
