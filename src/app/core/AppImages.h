#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace app {

// The images the screens name ("gongao.png", tab and tile icons), drawn from the packaged icon
// set through one table (AppImages.cpp) that maps each image name to an icon of the set. An
// unknown name gives an empty pixmap.
QPixmap appImage(const QString& imageName, int size = 24, const QColor& tint = {});
bool hasAppImage(const QString& imageName);
// Every image name of the table.
QStringList appImageNames();

// Lets every named image of the layer (ImageView::namedImage, and so image views and buttons
// given an image name) fall back to the table when the app bundles no such picture.
void installAppImages();

// The tab bar's images, one per tab of the main tab screen.
inline constexpr auto kTabHomeImage = "tab_home.png";
inline constexpr auto kTabWorkbenchImage = "tab_gongzuo.png";
inline constexpr auto kTabSettingsImage = "tab_setting.png";

} // namespace app
