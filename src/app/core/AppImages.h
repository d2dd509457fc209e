#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;

namespace app {

// The images the screens name ("gongao.png", tab and tile icons), drawn from the packaged icon
// set through one table (AppImages.cpp) that maps each image name to an icon of the set. An
// unknown name gives an empty pixmap.
QPixmap appImage(const QString& imageName, int size = 24, const QColor& tint = {});
bool hasAppImage(const QString& imageName);
// Every image name of the table.
QStringList appImageNames();

// A row button's image: `imageName` at `size` pixels in `tint`, or, where the icon set has no
// such icon or draws it empty, a stand-in that `draw` paints in `tint` with 2-pixel lines on a
// clear square laid out 26 pixels wide (scaled to `size`).
QPixmap appImageOrDrawn(const QString& imageName, int size, const QColor& tint,
                        const std::function<void(QPainter&)>& draw);
// The camera button of the photo rows ("xiangji2.png", 26 pixels, the link blue).
QPixmap cameraButtonImage();

// Lets every named image of the layer (ImageView::namedImage, and so image views and buttons
// given an image name) fall back to the table when the app bundles no such picture.
void installAppImages();

// The tab bar's images, one per tab of the main tab screen.
inline constexpr auto kTabHomeImage = "tab_home.png";
inline constexpr auto kTabWorkbenchImage = "tab_gongzuo.png";
inline constexpr auto kTabSettingsImage = "tab_setting.png";

} // namespace app
