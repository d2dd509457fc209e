#pragma once

#include <QImage>
#include <QPointF>
#include <QString>
#include <QVector>

namespace scan {

// One code found in a picture.
struct ScanResult {
    QString text;
    QString format;           // the code type, e.g. "QRCode", "Code128"
    QImage codeImage;         // the code cut out of the picture, when the reader was asked to keep it
    QVector<QPointF> corners; // top-left, top-right, bottom-right, bottom-left, in picture pixels
};

} // namespace scan
