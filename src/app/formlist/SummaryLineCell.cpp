/*
 * Builds a table cell that shows one grey, left-aligned line of text, a disclosure indicator and a
 * one-pixel grey rule along its bottom edge. The constructor makes both subviews, setLine replaces
 * the text, and resizeEvent places the two subviews again after every resize.
 */
#include "app/formlist/SummaryLineCell.h"

#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"
#include "app/formlist/FormListCell.h"
#include "platform/ui/Label.h"

#include <QPalette>

namespace app {

SummaryLineCell::SummaryLineCell(const QString& initialText, const QString& reuseIdentifier, QWidget* parent)
    : ui::TableViewCell(Style::Default, reuseIdentifier, parent)
{
    m_line = new ui::Label(initialText, this);
    m_line->setFont(listCellFont(detailFontSize));
    m_line->setTextColor(colors::plainGray);
    m_line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The rule is a plain widget painted with its palette's Window colour, which it draws only
    // because autoFillBackground is on.
    m_bottomLine = new QWidget(this);
    m_bottomLine->setAutoFillBackground(true);
    QPalette palette = m_bottomLine->palette();
    palette.setColor(QPalette::Window, colors::plainGray);
    m_bottomLine->setPalette(palette);
    setAccessory(Accessory::DisclosureIndicator);
}

void SummaryLineCell::setLine(const QString& text)
{
    m_line->setText(text);
}

void SummaryLineCell::resizeEvent(QResizeEvent* event)
{
    // The base cell lays itself out first. Then, at width 300 the line is 264 wide, and at width
    // 220 it stays 200 wide and runs past the 20-point right margin.
    ui::TableViewCell::resizeEvent(event);
    // 16 from the left, 8 from the top, 20 short of the right edge, at least 200 wide.
    m_line->setGeometry(16, 8, std::max(200, width() - 36), 22);
    // The rule is one pixel high, spans the full width and sits on the cell's last row of pixels,
    // so it follows every change of height.
    m_bottomLine->setGeometry(0, height() - 1, width(), 1);
}

} // namespace app
