/*
 * A picker list of cost centres loaded by fetchCostCenters. Each entry is shown in a simple cell
 * with its text above a one-pixel grey line. A pick forwards the entry's text and the pageflag to
 * the delegate, if one is set.
 */
#include "app/ticket/CostcenterViewController.h"

#include "app/core/Colors.h"
#include "app/formlist/FormListCell.h"
#include "app/formlist/FormText.h"
#include "platform/ui/Label.h"

#include <QPalette>

namespace app {

CostcenterCell::CostcenterCell(QWidget* parent)
    : ui::TableViewCell(Style::Default, cellClassName<CostcenterCell>(), parent)
{
    m_type = new ui::Label(QString(), this);
    m_type->setFont(listCellFont(18));
    m_type->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A plain widget filled with its palette's window colour serves as the divider;
    // autoFillBackground is what makes that colour paint.
    m_line = new QWidget(this);
    m_line->setAutoFillBackground(true);
    QPalette palette = m_line->palette();
    palette.setColor(QPalette::Window, colors::plainGray);
    m_line->setPalette(palette);
    setAccessory(Accessory::DisclosureIndicator);
}

void CostcenterCell::setModel(const std::optional<costcenterData>& record)
{
    m_model = record;
    if (record)
        m_type->setText(formtext::orEmpty(record->costcenter));
}

void CostcenterCell::resizeEvent(QResizeEvent* event)
{
    ui::TableViewCell::resizeEvent(event);
    // Uses 16-pixel side margins and a 22-high label centred vertically. A cell 60 high and 320
    // wide places the label at y 19 with width 288, and the width never drops below 0.
    m_type->setGeometry(16, (height() - 22) / 2, std::max(0, width() - 32), 22);
    m_line->setGeometry(0, height() - 1, width(), 1);
}

CostcenterViewController::CostcenterViewController(QObject* parent)
    : PickerList(fetchCostCenters, parent)
{
}

void CostcenterViewController::picked(const costcenterData* record)
{
    if (m_delegate)
        m_delegate->selectCostcenter(record ? formtext::orEmpty(record->costcenter) : QString(), pageflag);
}

} // namespace app
