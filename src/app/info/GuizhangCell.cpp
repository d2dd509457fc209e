/*
 * Draws a regulation row with a subject label, a date label and a bottom hairline. setModel fills
 * the labels from a record. resizeEvent lets the base class handle the new size first, then places
 * the labels from the event's size.
 */
#include "app/info/GuizhangCell.h"

#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"
#include "platform/ui/Label.h"

#include <QPalette>
#include <QResizeEvent>

namespace app {

GuizhangCell::GuizhangCell(QWidget* parent)
    : ui::TableViewCell(Style::Default, QStringLiteral("GuizhangCell"), parent)
    , m_title(new ui::Label(this))
    , m_composedateforapp(new ui::Label(this))
    , m_view1(new QWidget(this))
{
    m_title->setFont(systemFont16());
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_composedateforapp->setFont(systemFont13());
    m_composedateforapp->setTextColor(colors::plainGray);
    m_composedateforapp->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_view1->setAutoFillBackground(true);
    QPalette palette = m_view1->palette();
    palette.setColor(QPalette::Window, colors::plainGray);
    m_view1->setPalette(palette);
    setAccessory(Accessory::DisclosureIndicator);
}

void GuizhangCell::setModel(const std::optional<GzZhidu>& record)
{
    if (!record)
        return;
    m_model = record;
    // Without a subject both labels are cleared, so nothing from an earlier record stays on the
    // row.
    if (!record->subject) {
        m_title->setText(QString());
        m_composedateforapp->setText(QString());
        return;
    }
    m_title->setText(*record->subject);
    m_composedateforapp->setText(record->composedateforapp.value_or(QString()));
}

void GuizhangCell::resizeEvent(QResizeEvent* event)
{
    ui::TableViewCell::resizeEvent(event);
    const int w = event->size().width();
    const int h = event->size().height();
    constexpr int labelHeight = 22;
    const int y = (h - labelHeight) / 2;
    // With a width of 375 and a height of 60 both labels sit at y 19. The title runs from x 16 for
    // 239 points, and the date sits at x 275, 80 wide.
    m_title->setGeometry(16, y, qMax(0, w - 120 - 16), labelHeight);
    m_composedateforapp->setGeometry(w - 20 - 80, y, 80, labelHeight);
    // Half a point: the hairline is drawn one pixel high.
    m_view1->setGeometry(0, h - 1, w, 1);
}

} // namespace app
