#pragma once

#include <QImage>
#include <QPixmap>

namespace app {

// The pictures of the scan screens, drawn in code so the screens need no image files.
struct ScanImages {
    static QPixmap flashOff();
    static QPixmap flashOn();
    static QPixmap album();
    static QPixmap albumPressed();
    // The emblem drawn over the centre of the my-code QR code.
    static QImage logo();
};

} // namespace app
