/*
 * Draws a static picture of a phone keyboard at the fixed keyboard height from
 * KeyboardNotifications. It also accepts presses and releases so they reach no widget beneath.
 * paintEvent recomputes every key from the current width on each paint, so the picture follows
 * resizes without any stored state.
 */
#include "platform/ui/SimulatedKeyboard.h"

#include "platform/ui/KeyboardNotifications.h"

#include <QMouseEvent>
#include <QPainter>

#include <array>

namespace ui {

namespace {

// Pixel sizes for the keyboard: margin at each side, gap between keys, cap height, gap between
// rows and top margin. Row r's caps start at kTopMargin + r * (kKeyHeight + kRowGap).
constexpr int kSide = 3;
constexpr int kGap = 6;
constexpr int kKeyHeight = 42;
constexpr int kRowGap = 12;
constexpr int kTopMargin = 8;

} // namespace

SimulatedKeyboard::SimulatedKeyboard(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SimulatedKeyboard"));
    setFixedHeight(KeyboardNotifications::keyboardHeight);
    setFocusPolicy(Qt::NoFocus);
}

void SimulatedKeyboard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(209, 211, 217));
    // The phone's letter rows: 10, 9 and 7 keys between two wide ones, then the space bar row.
    const qreal unit = (width() - 2 * kSide - 9 * kGap) / 10.0;
    // Each cap is drawn twice: first a grey copy one pixel lower as its shadow, then the cap in
    // its own colour on top.
    const auto key = [&](qreal x, int row, qreal w, const QColor& colour) {
        const QRectF cap(x, kTopMargin + row * (kKeyHeight + kRowGap), w, kKeyHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(137, 139, 143));
        painter.drawRoundedRect(cap.translated(0, 1), 5, 5);
        painter.setBrush(colour);
        painter.drawRoundedRect(cap, 5, 5);
    };
    const QColor light(Qt::white);
    const QColor dark(172, 177, 185);
    const std::array<int, 3> counts{10, 9, 7};
    for (int row = 0; row < 3; ++row) {
        const int n = counts[std::size_t(row)];
        // Centres a row of n caps. Example at width 375: unit = (375 - 6 - 54) / 10 = 31.5, so the
        // 9-key row is 9 * 31.5 + 8 * 6 = 331.5 wide and starts at 21.75.
        qreal x = (width() - (n * unit + (n - 1) * kGap)) / 2;
        for (int i = 0; i < n; ++i, x += unit + kGap)
            key(x, row, unit, light);
    }
    // The two dark keys of 1.3 units sit at the screen edges on the third row, outside the centred
    // 7-key row.
    const qreal wide = 1.3 * unit;
    key(kSide, 2, wide, dark);
    key(width() - kSide - wide, 2, wide, dark);
    const qreal side = 2.5 * unit;
    key(kSide, 3, side, dark);
    // The space bar fills what is left between the two 2.5-unit keys, with one gap on each side.
    key(kSide + side + kGap, 3, width() - 2 * (kSide + side + kGap), light);
    key(width() - kSide - side, 3, side, dark);
}

// Accepting the press keeps it from reaching widgets underneath. With NoFocus set in the
// constructor, a tap also leaves keyboard focus where it was.
void SimulatedKeyboard::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void SimulatedKeyboard::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

} // namespace ui
