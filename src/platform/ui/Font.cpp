/*
 * Makes and measures fonts in phone points, where one point is one pixel: every size is set with
 * setPixelSize, rounded to a whole pixel of at least one, and read back as pixels, so the
 * desktop's point scaling never enters.
 */
#include "platform/ui/Font.h"

#include "platform/ui/Theme.h"

#include <QApplication>
#include <QFontInfo>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

QFont::Weight qtWeight(FontWeight weight)
{
    switch (weight) {
    case FontWeight::Regular: return QFont::Normal;
    case FontWeight::Medium: return QFont::Medium;
    case FontWeight::Semibold: return QFont::DemiBold;
    case FontWeight::Bold: return QFont::Bold;
    }
    return QFont::Normal;
}

int pixels(double points)
{
    // lround rounds halves away from zero, then the floor of 1 keeps a tiny or zero size usable:
    // 16.5 gives 17, 0.3 gives 1.
    return std::max(1, int(std::lround(points)));
}

} // namespace

QFont systemFont(double points, FontWeight weight)
{
    QFont font = QApplication::font();
    if (const QString family = Theme::cjkFamily(); !family.isEmpty())
        font.setFamily(family);
    setFontPoints(font, points);
    font.setWeight(qtWeight(weight));
    return font;
}

void setFontPoints(QFont& font, double points)
{
    font.setPixelSize(pixels(points));
}

double fontPoints(const QFont& font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    // A font that was given desktop points: what it measures in pixels.
    return QFontInfo(font).pixelSize();
}

QFont withWeight(QFont font, FontWeight weight)
{
    font.setWeight(qtWeight(weight));
    return font;
}

QString cssFontSize(double points)
{
    return QStringLiteral("%1px").arg(pixels(points));
}

} // namespace ui
