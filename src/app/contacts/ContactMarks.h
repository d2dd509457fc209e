#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace app {

// The tick marks of the contact rows by their image names: "danxuan-xuanzhong-2.png" (ticked,
// a filled theme-red disc with a white tick) and "danxuan-weixuan-4.png" (a grey ring). Drawn
// here, so the rows never depend on an installed icon theme. An unknown name gives no image.
QImage contactMarkImage(const QString& imageName, int size = 22);

// What the contact lists' rows share.
namespace contactrow {

inline const QString kTicked = QStringLiteral("danxuan-xuanzhong-2.png");
inline const QString kUnticked = QStringLiteral("danxuan-weixuan-4.png");
inline constexpr double kHeight = 70;

// A contact's text as a row shows it: empty when the record has none.
inline QString orEmpty(const std::optional<QString>& text)
{
    return text.value_or(QStringLiteral(""));
}

} // namespace contactrow

} // namespace app
