/*
 * Turns hex strings and 0-255 components into colours. It finds the first installed family from a
 * fixed CJK list, maps a fixed list of family names onto it and makes it the application font at
 * the default size. It also returns the chrome's style sheets, whose selectors match object names
 * and dynamic properties that widgets must set themselves.
 */
#include "platform/ui/Theme.h"

#include <QApplication>
#include <QFontDatabase>

namespace ui {

QColor colorFromHex(const QString& hex)
{
    // Surrounding spaces and one leading '#' are dropped, so "#FF8800" and "FF8800" parse the
    // same: value 0xFF8800 gives red 255, green 136, blue 0.
    QString digits = hex.trimmed();
    if (digits.startsWith(QLatin1Char('#')))
        digits.remove(0, 1);
    if (digits.size() != 6 && digits.size() != 8)
        return {};
    bool ok = false;
    const uint value = digits.toUInt(&ok, 16);
    if (!ok)
        return {};
    // With eight digits the top byte is alpha, so 0x80FF0000 gives alpha 128 over red 255. A
    // non-hex digit makes toUInt fail and returns the invalid colour.
    if (digits.size() == 6)
        return QColor((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    return QColor((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF, (value >> 24) & 0xFF);
}

QColor colorFromRgb(int red, int green, int blue, double alpha)
{
    // Out-of-range input is clamped, not rejected: red 300 becomes 255 and alpha 1.5 becomes fully
    // opaque.
    QColor color(qBound(0, red, 255), qBound(0, green, 255), qBound(0, blue, 255));
    color.setAlphaF(qBound(0.0, alpha, 1.0));
    return color;
}

QString Theme::cjkFamily()
{
    // The family is found once per process, on the first call, so a font installed later is never
    // seen. The first listed family present wins, and none gives an empty string.
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        for (const char* name : {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Droid Sans Fallback"}) {
            if (families.contains(QString::fromLatin1(name)))
                return QString::fromLatin1(name);
        }
        return QString();
    }();
    return family;
}

void Theme::install()
{
    static bool installed = false;
    if (installed)
        return;
    // The flag is set before the font check, so a machine without any listed CJK family does not
    // search again and keeps Qt's default application font.
    installed = true;
    const QString cjk = cjkFamily();
    if (cjk.isEmpty())
        return;
    for (const char* name : {"PingFangSC-Light", "PingFangSC-Regular", "PingFang SC", ".SF UI Text"})
        QFont::insertSubstitution(QString::fromLatin1(name), cjk);
    QFont font(cjk);
    setFontPoints(font, kDefaultFontPoints);
    QApplication::setFont(font);
}

QFont Theme::systemFont(double points, FontWeight weight)
{
    return ui::systemFont(points, weight);
}

QString Theme::navigationBarStyle()
{
    return QStringLiteral(
        "#NavigationBar { background: #F9F9F9; border-bottom: 1px solid #C8C7CC; }"
        "#NavigationTitle { color: #000000; font-size: 17px; font-weight: bold; }");
}

QString Theme::tabBarStyle()
{
    return QStringLiteral(
        "#TabBar { background: #F9F9F9; border-top: 1px solid #C8C7CC; }"
        "#TabBar QToolButton { border: none; background: transparent; color: #8E8E93;"
        " font-size: 10px; }"
        "#TabBar QToolButton:checked { color: #007AFF; }");
}

QString Theme::alertStyle()
{
    return QStringLiteral(
        "#AlertCard, #AlertCancelCard { background: #F2F2F2; border-radius: 13px; }"
        "#AlertTitle { color: #000000; font-size: 17px; font-weight: bold; }"
        "#AlertMessage { color: #000000; font-size: 13px; }"
        "#AlertCard[sheet=\"true\"] #AlertTitle { color: #8F8F8F; font-size: 13px; }"
        "#AlertSeparator { background: #C8C7CC; }"
        "QPushButton#AlertAction { border: none; background: transparent; color: #007AFF;"
        " font-size: 17px; min-height: 44px; }"
        "QPushButton#AlertAction:pressed { background: #E0E0E0; }"
        "QPushButton#AlertAction[actionStyle=\"cancel\"] { font-weight: bold; }"
        "QPushButton#AlertAction[actionStyle=\"destructive\"] { color: #FF3B30; }"
        "QPushButton#AlertAction:disabled { color: #8F8F8F; }"
        "QLineEdit { background: #FFFFFF; border: 1px solid #C8C7CC; padding: 4px;"
        " font-size: 13px; }");
}

QString Theme::toastStyle()
{
    return QStringLiteral(
        "#Toast { background: rgba(0, 0, 0, 204); color: #FFFFFF; border-radius: 10px;"
        " padding: 10px; font-size: 15px; }");
}

} // namespace ui
