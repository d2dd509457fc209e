/*
 * Lays out a list row with a title label on the left and a right-aligned date label in a
 * fixed-width column on the right, and hands out each label by its tag. Both labels are made with
 * the cell, and each resize sets their frames from the new size.
 */
#include "app/info/TitleDateCell.h"

#include "app/core/Colors.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

#include <QResizeEvent>

namespace app {

namespace {

constexpr int kTitleMargin = 16;
// The date column keeps this width at any row width; the title takes what remains.
constexpr int kTitleDateWidth = 96;

} // namespace

TitleDateCell::TitleDateCell(QWidget* parent)
    : ui::TableViewCell(Style::Default, CellID, parent)
    , m_title(new ui::Label(this))
    , m_date(new ui::Label(this))
{
    m_title->setFont(ui::systemFont(16));
    m_title->setTextColor(colors::black);
    m_date->setFont(ui::systemFont(13));
    m_date->setTextColor(colors::plainGray);
    m_date->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setSeparatorInset(QMarginsF(kTitleMargin, 0, 0, 0));
}

ui::Label* TitleDateCell::labelWithTag(int tag) const
{
    if (tag == titleTag)
        return m_title;
    if (tag == dateTag)
        return m_date;
    return nullptr;
}

void TitleDateCell::show(const std::optional<QString>& title, const std::optional<QString>& date)
{
    m_title->setText(title.value_or(QString()));
    m_date->setText(date.value_or(QString()));
}

void TitleDateCell::resizeEvent(QResizeEvent* event)
{
    ui::TableViewCell::resizeEvent(event);
    const int w = event->size().width();
    const int h = event->size().height();
    m_date->setGeometry(w - kTitleMargin - kTitleDateWidth, 0, kTitleDateWidth, h);
    // The title leaves a margin on each side of itself and one before the date: at width 375 the
    // date spans 263 to 359, and the title runs from 16 with width 375 - 48 - 96 = 231, ending at
    // 247, 16 short of the date.
    m_title->setGeometry(kTitleMargin, 0, w - 3 * kTitleMargin - kTitleDateWidth, h);
}

} // namespace app
