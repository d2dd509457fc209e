/*
 * Fills a picker list with the applicant's earlier trip orders, loaded through
 * fetchPreviousTripOrders, and hands a tapped order's values to the delegate. Each cell shows the
 * server's summary line.
 */
#include "app/chucaiyanqidan/CostcenterccyqViewController.h"

#include "app/formlist/FormText.h"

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

CostcenterccyqViewController::CostcenterccyqViewController(QObject* parent)
    : PickerList(fetchPreviousTripOrders, parent)
{
}

void CostcenterccyqViewController::picked(const costcenterccyqData* order)
{
    using formtext::orEmpty;
    // Nothing is told without an order or a delegate. The dates go as start and end joined with
    // '-', so two empty ends still give "-".
    if (order && m_delegate)
        m_delegate->selectPreviousTripOrder(orEmpty(order->ccyqfrmno), orEmpty(order->ccyqtotaldays),
                                            orEmpty(order->ccyqplace),
                                            orEmpty(order->ccyqdate_3) + u'-' + orEmpty(order->ccyqzdate));
}

} // namespace app
