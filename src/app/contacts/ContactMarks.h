#pragma once

#include <QImage>
#include <QString>

namespace app {

// The tick marks of the contact rows by their image names: "danxuan-xuanzhong-2.png" (ticked,
// a filled theme-red disc with a white tick) and "danxuan-weixuan-4.png" (a grey ring). Drawn
// here, so the rows never depend on an installed icon theme. An unknown name gives no image.
QImage contactMarkImage(const QString& imageName, int size = 22);

} // namespace app
