/*
 * Lets this table follow drags made on scroll views nested in it, by filtering their mouse events
 * and replaying them through its own scroll handling.
 */
#include "app/widgets/paging/PagingTableView.h"

#include <QMouseEvent>

#include <algorithm>

namespace app {

PagingTableView::PagingTableView(Style style, QWidget* parent)
    : ui::TableView(style, parent)
{
}

void PagingTableView::recognizeSimultaneouslyWith(ui::ScrollView* inner)
{
    // Only descendants are followed, since their positions can be mapped into this table's
    // coordinates.
    if (!inner || inner == this || !isAncestorOf(inner))
        return;
    // A second call for the same view is ignored, so the filter is installed once.
    if (std::find(m_followed.begin(), m_followed.end(), inner) != m_followed.end())
        return;
    m_followed.emplace_back(inner);
    inner->installEventFilter(this);
}

bool PagingTableView::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return ui::TableView::eventFilter(watched, event);
    auto* inner = qobject_cast<ui::ScrollView*>(watched);
    // A followed view that is no longer inside this table is not replayed.
    if (!inner || !isAncestorOf(inner))
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Only the pan: the table's own row taps stay with the rows the finger is on.
    QMouseEvent mapped(type, inner->mapTo(this, mouse->position()), mouse->globalPosition(), mouse->button(),
                       mouse->buttons(), mouse->modifiers());
    // Press, move and release are each replayed, so the table's pan sees the whole drag.
    if (type == QEvent::MouseButtonPress)
        ui::ScrollView::mousePressEvent(&mapped);
    else if (type == QEvent::MouseMove)
        ui::ScrollView::mouseMoveEvent(&mapped);
    else
        ui::ScrollView::mouseReleaseEvent(&mapped);
    // Returning false lets the inner scroll view handle the event too, so both move.
    return false;
}

} // namespace app
