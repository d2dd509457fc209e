#include "app/ticket/CostcenterViewController.h"

#include "app/core/Colors.h"
#include "app/formlist/FormListCell.h"
#include "app/formlist/FormText.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

#include <QPalette>

namespace app {

CostcenterCell::CostcenterCell(QWidget* parent)
    : ui::TableViewCell(Style::Default, cellClassName<CostcenterCell>(), parent)
{
    m_type = new ui::Label(QString(), this);
    m_type->setFont(listCellFont(18));
    m_type->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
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
    m_type->setGeometry(16, (height() - 22) / 2, std::max(0, width() - 32), 22);
    m_line->setGeometry(0, height() - 1, width(), 1);
}

namespace {

RecordListStyle costcenterStyle()
{
    RecordListStyle style;
    style.cellIdentifier = cellClassName<CostcenterCell>();
    style.rowHeight = 44;
    style.refresh = ListRefresh::onEveryAppearance;
    style.failure = ListFailure::clearsRowsAndToasts;
    style.tableAtNavyh = true;
    style.heightLessNavBar = false;
    return style;
}

} // namespace

CostcenterViewController::CostcenterViewController(QObject* parent)
    : RecordList(costcenterStyle(), recordSource<costcenterData, CostcenterCell>(fetchCostCenters), parent)
{
    setHidesBottomBarWhenPushed(true);
}

void CostcenterViewController::rowSelected(int row)
{
    const costcenterData* record = recordAt(row);
    if (m_delegate)
        m_delegate->selectCostcenter(record ? formtext::orEmpty(record->costcenter) : QString(), pageflag);
    ui::NavigationController::popSelf(this, true);
}

} // namespace app
