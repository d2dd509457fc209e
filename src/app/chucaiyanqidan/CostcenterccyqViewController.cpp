#include "app/chucaiyanqidan/CostcenterccyqViewController.h"

#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"
#include "app/formlist/FormListCell.h"
#include "app/formlist/FormText.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

#include <QPalette>

namespace app {

CostcenterccyqCell::CostcenterccyqCell(QWidget* parent)
    : ui::TableViewCell(Style::Default, cellClassName<CostcenterccyqCell>(), parent)
{
    m_ccyqformno = new ui::Label(QStringLiteral("单号:"), this);
    m_ccyqformno->setFont(listCellFont(detailFontSize));
    m_ccyqformno->setTextColor(colors::plainGray);
    m_ccyqformno->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_line = new QWidget(this);
    m_line->setAutoFillBackground(true);
    QPalette palette = m_line->palette();
    palette.setColor(QPalette::Window, colors::plainGray);
    m_line->setPalette(palette);
    setAccessory(Accessory::DisclosureIndicator);
}

void CostcenterccyqCell::setModel(const std::optional<costcenterccyqData>& record)
{
    m_model = record;
    if (!record)
        return;
    // The summary line, not the number itself; an order without a number shows nothing.
    m_ccyqformno->setText(record->ccyqfrmno ? formtext::orEmpty(record->ccyqzdhlb) : QString());
}

void CostcenterccyqCell::resizeEvent(QResizeEvent* event)
{
    ui::TableViewCell::resizeEvent(event);
    m_ccyqformno->setGeometry(16, 8, std::max(200, width() - 36), 22);
    m_line->setGeometry(0, height() - 1, width(), 1);
}

namespace {

RecordListStyle costcenterccyqStyle()
{
    RecordListStyle style;
    style.cellIdentifier = cellClassName<CostcenterccyqCell>();
    style.rowHeight = 44;
    style.refresh = ListRefresh::onEveryAppearance;
    style.failure = ListFailure::clearsRowsAndToasts;
    style.tableAtNavyh = true;
    style.heightLessNavBar = false;
    return style;
}

} // namespace

CostcenterccyqViewController::CostcenterccyqViewController(QObject* parent)
    : RecordList(costcenterccyqStyle(),
                 recordSource<costcenterccyqData, CostcenterccyqCell>(fetchPreviousTripOrders), parent)
{
    setHidesBottomBarWhenPushed(true);
}

void CostcenterccyqViewController::handBack(const costcenterccyqData& order, costcengterDelegate2& receiver)
{
    using formtext::orEmpty;
    receiver.selectPreviousTripOrder(orEmpty(order.ccyqfrmno), orEmpty(order.ccyqtotaldays), orEmpty(order.ccyqplace),
                                     orEmpty(order.ccyqdate_3) + u'-' + orEmpty(order.ccyqzdate));
}

void CostcenterccyqViewController::rowSelected(int row)
{
    if (const costcenterccyqData* order = recordAt(row); order && m_delegate)
        handBack(*order, *m_delegate);
    ui::NavigationController::popSelf(this, true);
}

} // namespace app
