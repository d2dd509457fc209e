#pragma once

#include <QFont>
#include <QString>

namespace ui {

// Font sizes are the phone's points, and one point is one pixel of the phone window. Every
// size in the layer and the app goes through these functions, never through QFont's own point
// sizes (which the desktop scales by its dots per inch: 17 "points" would come out 23 pixels).
enum class FontWeight { Regular, Medium, Semibold, Bold };

// The phone's system font (the installed CJK face) at `points`.
QFont systemFont(double points, FontWeight weight = FontWeight::Regular);
// Gives `font` the size `points`, keeping its family and weight.
void setFontPoints(QFont& font, double points);
// The size of `font` in points.
double fontPoints(const QFont& font);
// The same font at another weight.
QFont withWeight(QFont font, FontWeight weight);
// A size for a style sheet ("17px").
QString cssFontSize(double points);

// The size of a label, a button title or a text input that sets none: the phone's 17 points.
inline constexpr double kDefaultFontPoints = 17;

} // namespace ui
