#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

namespace app {

// The images the screens name ("gongao.png", tab and tile icons), drawn from the packaged icon
// set through one table (AppImages.cpp) that maps each image name to an icon of the set. An
// unknown name gives an empty pixmap.
QPixmap appImage(const QString& imageName, int size = 24, const QColor& tint = {});

} // namespace app
