#include "app/chucaiyanqidan/CostcenterccyqViewController.h"

#include "app/formlist/FormText.h"
#include "platform/ui/NavigationController.h"

namespace app {

CostcenterccyqCell::CostcenterccyqCell(QWidget* parent)
    : SummaryLineCell(QStringLiteral("单号:"), cellClassName<CostcenterccyqCell>(), parent)
{
}

void CostcenterccyqCell::setModel(const std::optional<costcenterccyqData>& record)
{
    m_model = record;
    // The summary line, not the number itself; an order without a number shows nothing.
    if (record)
        setLine(record->ccyqfrmno ? formtext::orEmpty(record->ccyqzdhlb) : QString());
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

void CostcenterccyqViewController::rowSelected(int row)
{
    using formtext::orEmpty;
    if (const costcenterccyqData* order = recordAt(row); order && m_delegate)
        m_delegate->selectPreviousTripOrder(orEmpty(order->ccyqfrmno), orEmpty(order->ccyqtotaldays),
                                            orEmpty(order->ccyqplace),
                                            orEmpty(order->ccyqdate_3) + u'-' + orEmpty(order->ccyqzdate));
    ui::NavigationController::popSelf(this, true);
}

} // namespace app
