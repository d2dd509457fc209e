/*
 * Draws section titles as a centred vertical column and reports the title under a left-button
 * press or drag through onIndexSelected. The widget starts hidden. Each row is kTitleHeight tall
 * unless the widget is too short, and then the rows share its height evenly. A press clears
 * m_lastPicked so the pressed title is always reported. A drag reports only when the index
 * changes, and release clears m_lastPicked again.
 */
#include "platform/ui/SectionIndex.h"

#include "platform/ui/Font.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {
constexpr double kTitleHeight = 15;
}

SectionIndex::SectionIndex(QWidget* parent)
    : QWidget(parent)
{
    hide();
}

void SectionIndex::setTitles(const QStringList& titles)
{
    m_titles = titles;
    update();
}

void SectionIndex::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void SectionIndex::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

double SectionIndex::titleHeight() const
{
    if (m_titles.isEmpty())
        return kTitleHeight;
    // Rows shrink to fit the height: for example, 30 titles in 300 px give min(15, 10)=10 px per
    // row.
    return std::min(kTitleHeight, height() / double(m_titles.size()));
}

QRectF SectionIndex::rectForTitle(int index) const
{
    const double h = titleHeight();
    // The column is centred: 10 titles of 15 px in a 300 px widget fill 150 px, so the first title
    // starts at 75.
    const double top = (height() - h * m_titles.size()) / 2;
    return {0, top + index * h, double(width()), h};
}

int SectionIndex::indexAt(double y) const
{
    if (m_titles.isEmpty())
        return -1;
    const double h = titleHeight();
    const double top = (height() - h * m_titles.size()) / 2;
    // Points above or below the column clamp to the first or last title. With top 75 and h 15,
    // y=100 gives floor(25/15)=1.
    return std::clamp(int(std::floor((y - top) / h)), 0, int(m_titles.size()) - 1);
}

void SectionIndex::pick(double y)
{
    const int index = indexAt(y);
    // A drag that stays within one row reports it only once.
    if (index < 0 || index == m_lastPicked)
        return;
    m_lastPicked = index;
    if (onIndexSelected)
        onIndexSelected(index);
}

void SectionIndex::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_backgroundColor.alpha() > 0)
        p.fillRect(rect(), m_backgroundColor);
    QFont font = this->font();
    ui::setFontPoints(font, 11);
    font.setWeight(QFont::Bold);
    p.setFont(font);
    p.setPen(m_color);
    for (int i = 0; i < m_titles.size(); ++i)
        p.drawText(rectForTitle(i), Qt::AlignCenter, m_titles[i]);
}

void SectionIndex::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    // Clearing m_lastPicked lets a new press on the row picked by the previous gesture report that
    // row again.
    m_lastPicked = -1;
    pick(event->position().y());
}

void SectionIndex::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (event->buttons() & Qt::LeftButton)
        pick(event->position().y());
}

void SectionIndex::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    m_lastPicked = -1;
}

} // namespace ui
