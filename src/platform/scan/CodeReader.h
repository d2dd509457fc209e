#pragma once

#include "platform/scan/ScanResult.h"

#include <vector>

namespace scan {

enum class CodeImage { Skip, Keep };

// Finds every code in a picture. Texts are read as UTF-8 unless the code names its own
// character set. Without the code module (CodesModule) nothing is found.
class CodeReader {
public:
    static std::vector<ScanResult> read(const QImage& image, CodeImage codeImage = CodeImage::Skip);
};

} // namespace scan
