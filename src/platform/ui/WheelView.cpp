/*
 * Draws one column of titles with the selected row centred between two lines, and turns wheel
 * steps, drags and taps into a selection. Every user path ends in userSelect, which clamps the row
 * and calls onSelect only when the row changed. selectRow and setTitles clamp without calling it.
 * During a drag, m_selected follows the finger for painting only; the release restores the
 * starting row, so the change is judged against the row at the press.
 */
#include "platform/ui/WheelView.h"

#include "platform/ui/Font.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace ui {

WheelView::WheelView(QWidget* parent) : QWidget(parent)
{
    m_selectedFont = font();
    m_selectedFont.setWeight(QFont::Bold);
    ui::setFontPoints(m_selectedFont, 20);
}

void WheelView::setTitles(const QStringList& titles)
{
    m_titles = titles;
    // Clamped to the new list. For example, row 7 with three titles becomes row 2.
    m_selected = titles.isEmpty() ? 0 : qBound(0, m_selected, int(titles.size()) - 1);
    update();
}

void WheelView::selectRow(int row)
{
    if (m_titles.isEmpty())
        return;
    m_selected = qBound(0, row, int(m_titles.size()) - 1);
    update();
}

void WheelView::setRowHeight(double height)
{
    m_rowHeight = height;
    update();
}

void WheelView::setSelectedTextColor(const QColor& color)
{
    m_selectedColor = color;
    update();
}

void WheelView::setSelectedFont(const QFont& font)
{
    m_selectedFont = font;
    update();
}

void WheelView::userSelect(int row)
{
    if (m_titles.isEmpty())
        return;
    row = qBound(0, row, int(m_titles.size()) - 1);
    const bool changed = row != m_selected;
    m_selected = row;
    update();
    if (changed && onSelect)
        onSelect(row);
}

void WheelView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double middle = height() / 2.0;
    const QRectF band(0, middle - m_rowHeight / 2, width(), m_rowHeight);
    p.setPen(QColor(220, 220, 220));
    p.drawLine(band.topLeft(), band.topRight());
    p.drawLine(band.bottomLeft(), band.bottomRight());
    // Rows drawn on each side of the middle. A height of 220 with rows of 44 gives int(2.5)+1 = 3,
    // so offsets -3 to 3, and rows outside the list are skipped.
    const int visible = int(height() / m_rowHeight / 2) + 1;
    for (int offset = -visible; offset <= visible; ++offset) {
        const int row = m_selected + offset;
        if (row < 0 || row >= m_titles.size())
            continue;
        const QRectF rect(0, middle - m_rowHeight / 2 + offset * m_rowHeight, width(), m_rowHeight);
        if (offset == 0) {
            p.setFont(m_selectedFont);
            p.setPen(m_selectedColor);
        } else {
            p.setFont(font());
            p.setPen(QColor(150, 150, 150));
        }
        p.drawText(rect, Qt::AlignCenter, m_titles[row]);
    }
}

void WheelView::wheelEvent(QWheelEvent* event)
{
    // One notch is 120 units, and integer division drops smaller deltas. Scrolling up (positive y)
    // moves to earlier rows.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        userSelect(m_selected - steps);
    event->accept();
}

void WheelView::mousePressEvent(QMouseEvent* event)
{
    m_dragStartY = event->position().y();
    m_dragStartRow = m_selected;
    m_dragged = false;
}

void WheelView::mouseMoveEvent(QMouseEvent* event)
{
    const double dy = event->position().y() - m_dragStartY;
    // Movement beyond 4 pixels turns the press into a drag instead of a tap.
    if (qAbs(dy) > 4)
        m_dragged = true;
    if (m_dragged && !m_titles.isEmpty()) {
        // Dragging down moves to earlier rows. For example, dy=90 with rows of 44 gives
        // int(2.04)=2, so the row two above the start.
        m_selected = qBound(0, m_dragStartRow - int(dy / m_rowHeight), int(m_titles.size()) - 1);
        update();
    }
}

void WheelView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragged) {
        const int settled = m_selected;
        // The starting row is restored so userSelect sees the drag as a change and calls onSelect.
        m_selected = m_dragStartRow;
        userSelect(settled);
        return;
    }
    // A tap selects by its distance from the middle in rows, rounded. For example, 50 pixels below
    // with rows of 44 gives 1.14, so the next row.
    const double offset = (event->position().y() - height() / 2.0) / m_rowHeight;
    userSelect(m_selected + int(std::lround(offset)));
}

QSize WheelView::sizeHint() const
{
    return QSize(80, int(m_rowHeight * 5));
}

} // namespace ui
