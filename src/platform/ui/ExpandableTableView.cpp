/*
 * Implements a one-section table whose flat rows mix parent rows with the child cells of open
 * parents. m_open maps each open parent, in ascending order, to the child cells the delegate made
 * for it. itemAt and rowOfParent walk that map to convert between flat rows and parent/child
 * positions. A private adapter is the table's own data source and delegate: it asks the expandable
 * delegate for parent cells and heights, and toggles a parent when it is tapped. Every open or
 * close edits m_open, and then refresh reloads the table and deletes the child cells that were
 * dropped.
 */
#include "platform/ui/ExpandableTableView.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {

// ---- parent cell ---------------------------------------------------------------------------

namespace {

// The chevron of a parent row: pointing right while closed, down while open.
class ExpandArrow : public QWidget {
public:
    explicit ExpandArrow(QWidget* parent) : QWidget(parent)
    {
        // Taps pass through the arrow to the row beneath it, so the arrow never takes the tap that
        // toggles the row.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    bool expanded = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(150, 150, 155), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF c(width() / 2.0, height() / 2.0);
        QPainterPath chevron;
        if (expanded) {
            chevron.moveTo(c + QPointF(-5, -2.5));
            chevron.lineTo(c + QPointF(0, 2.5));
            chevron.lineTo(c + QPointF(5, -2.5));
        } else {
            chevron.moveTo(c + QPointF(-2.5, -5));
            chevron.lineTo(c + QPointF(2.5, 0));
            chevron.lineTo(c + QPointF(-2.5, 5));
        }
        painter.drawPath(chevron);
    }
};

} // namespace

ExpandableParentCell::ExpandableParentCell(const QString& reuseIdentifier, QWidget* parent)
    : TableViewCell(Style::Default, reuseIdentifier, parent), m_arrow(new ExpandArrow(contentView()))
{
    m_arrow->show();
}

void ExpandableParentCell::setArrowHidden(bool hidden)
{
    m_arrowHidden = hidden;
    m_arrow->setVisible(!hidden);
}

void ExpandableParentCell::setExpanded(bool expanded)
{
    m_expanded = expanded;
    // This cast holds because the constructor always creates m_arrow as an ExpandArrow.
    static_cast<ExpandArrow*>(m_arrow)->expanded = expanded;
    m_arrow->update();
}

void ExpandableParentCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    // Places the arrow in a 24-wide, full-height strip that ends 8 points before the right edge,
    // raised above the cell's other content.
    m_arrow->setGeometry(contentView()->width() - 32, 0, 24, contentView()->height());
    m_arrow->raise();
}

// ---- the table's own data source and delegate ------------------------------------------------

class ExpandableTableView::Adapter : public TableViewDataSource, public TableViewDelegate {
public:
    explicit Adapter(ExpandableTableView& table) : m_table(table) {}

    int numberOfRows(TableView&, int) override { return m_table.rowCount(); }

    TableViewCell* cellForRow(TableView&, const IndexPath& indexPath) override
    {
        ExpandableTableDelegate* delegate = m_table.expandableDelegate();
        const Item item = m_table.itemAt(indexPath.row);
        if (item.child) {
            // A child row shows the cell the table keeps for its open parent; an index past the
            // end of those cells falls through to the blank cell.
            const auto it = m_table.m_open.find(item.parent);
            if (it != m_table.m_open.end() && *item.child < int(it->second.size()))
                return it->second[std::size_t(*item.child)];
        } else if (delegate) {
            TableViewCell* cell = delegate->parentCell(m_table, item.parent);
            if (auto* parentCell = qobject_cast<ExpandableParentCell*>(cell))
                parentCell->setExpanded(m_table.isOpen(item.parent));
            if (cell)
                return cell;
        }
        // A single blank cell, made the first time it is needed and then kept by the adapter, is
        // shown when there is no delegate or no cell to show.
        if (!m_blank)
            m_blank = std::make_unique<TableViewCell>();
        return m_blank.get();
    }

    std::optional<double> heightForRow(TableView&, const IndexPath& indexPath) override
    {
        ExpandableTableDelegate* delegate = m_table.expandableDelegate();
        // With no delegate, every row is 44 high, the same as the delegate's defaults.
        if (!delegate)
            return 44;
        const Item item = m_table.itemAt(indexPath.row);
        if (item.child)
            return delegate->expandedRowHeight(m_table, item.parent, *item.child);
        return delegate->parentRowHeight(m_table, item.parent);
    }

    void didSelect(TableView& table, const IndexPath& indexPath) override
    {
        // The row is deselected at once so that no highlight is left. A tap on a child row does
        // nothing more.
        table.deselectRow(indexPath, false);
        const Item item = m_table.itemAt(indexPath.row);
        if (!item.child)
            m_table.toggle(item.parent);
    }

private:
    ExpandableTableView& m_table;
    std::unique_ptr<TableViewCell> m_blank;
};

// ---- the table -----------------------------------------------------------------------------

ExpandableTableView::ExpandableTableView(QWidget* parent)
    : TableView(Style::Plain, parent), m_adapter(std::make_unique<Adapter>(*this))
{
    // The adapter is both the data source and the delegate of the underlying table; a screen gives
    // its own delegate through setExpandableDelegate.
    setDataSource(m_adapter.get());
    setDelegate(m_adapter.get());
}

ExpandableTableView::~ExpandableTableView()
{
    // The adapter is detached before the members are destroyed, because the base table's
    // destructor runs after them. Child cells of parents that are still open belong to the table
    // and are deleted here.
    setDataSource(nullptr);
    setDelegate(nullptr);
    for (auto& [parent, cells] : m_open)
        qDeleteAll(cells);
}

void ExpandableTableView::setExpandableDelegate(ExpandableTableDelegate* delegate)
{
    m_expandable = delegate;
    reloadParents();
}

std::vector<int> ExpandableTableView::openParents() const
{
    std::vector<int> parents;
    for (const auto& [parent, cells] : m_open)
        parents.push_back(parent);
    return parents;
}

std::vector<TableViewCell*> ExpandableTableView::childCells(int parent) const
{
    const auto it = m_open.find(parent);
    return it == m_open.end() ? std::vector<TableViewCell*>{} : it->second;
}

int ExpandableTableView::rowOfParent(int parent) const
{
    // Example: with parent 1 open on three children, parent 3 is at row 3 + 3 = 6. Open parents at
    // or after `parent` add nothing.
    int row = parent;
    for (const auto& [open, cells] : m_open) {
        if (open >= parent)
            break;
        row += int(cells.size());
    }
    return row;
}

ExpandableTableView::Item ExpandableTableView::itemAt(int row) const
{
    // Walks the open parents in order and counts how many child rows come before each one. Example
    // with parent 1 open on three children: rows 0 and 1 are parents 0 and 1, rows 2 to 4 are its
    // children 0 to 2, and row 5 is parent 2.
    int offset = 0;
    for (const auto& [parent, cells] : m_open) {
        const int at = parent + offset;
        if (row <= at)
            break;
        if (row <= at + int(cells.size()))
            return {parent, row - at - 1};
        offset += int(cells.size());
    }
    return {row - offset, std::nullopt};
}

int ExpandableTableView::rowCount() const
{
    ExpandableTableDelegate* delegate = expandableDelegate();
    // The delegate takes a non-const table, so the const is cast away here.
    int count = delegate ? delegate->numberOfParentRows(const_cast<ExpandableTableView&>(*this)) : 0;
    for (const auto& [parent, cells] : m_open)
        count += int(cells.size());
    return count;
}

void ExpandableTableView::toggle(int parent)
{
    if (isOpen(parent))
        close(parent);
    else
        open(parent);
}

void ExpandableTableView::open(int parent)
{
    ExpandableTableDelegate* delegate = expandableDelegate();
    // Does nothing with no delegate, for a parent that is already open or out of range, or when
    // canOpen refuses.
    if (!delegate || isOpen(parent) || parent < 0 || parent >= delegate->numberOfParentRows(*this)
        || !delegate->canOpen(*this, parent))
        return;
    std::vector<TableViewCell*> retired;
    // With setting 1, every other open parent is closed first, each with a row-closed notice, and
    // its children are set aside for deletion.
    if (m_expansion == 1) {
        for (int other : openParents()) {
            auto cells = m_open[other];
            retired.insert(retired.end(), cells.begin(), cells.end());
            closeRow(other, true);
        }
    }
    std::vector<TableViewCell*> children = delegate->expandedCells(*this, parent);
    // Null cells from the delegate are dropped, so every stored child is a real cell.
    std::erase(children, nullptr);
    m_open[parent] = std::move(children);
    refresh(std::move(retired));
}

void ExpandableTableView::close(int parent)
{
    if (!isOpen(parent))
        return;
    // The children are copied before closeRow erases them, so that refresh can delete them after
    // the reload.
    std::vector<TableViewCell*> retired = m_open[parent];
    closeRow(parent, true);
    refresh(std::move(retired));
}

void ExpandableTableView::closeAll()
{
    std::vector<TableViewCell*> retired;
    for (int parent : openParents()) {
        auto cells = m_open[parent];
        retired.insert(retired.end(), cells.begin(), cells.end());
        closeRow(parent, true);
    }
    refresh(std::move(retired));
}

void ExpandableTableView::reloadParents()
{
    std::vector<TableViewCell*> retired;
    for (auto& [parent, cells] : m_open)
        retired.insert(retired.end(), cells.begin(), cells.end());
    m_open.clear();
    refresh(std::move(retired));
}

// Takes the parent's children out of the table and tells the delegate, with the parent's cell
// while it is on screen.
void ExpandableTableView::closeRow(int parent, bool notify)
{
    // Erasing this parent's own entry does not change its row, since only open parents before it
    // move it.
    TableViewCell* cell = cellForRow(IndexPath{0, rowOfParent(parent)});
    m_open.erase(parent);
    if (auto* parentCell = qobject_cast<ExpandableParentCell*>(cell))
        parentCell->setExpanded(false);
    if (notify && expandableDelegate())
        expandableDelegate()->parentRowClosed(*this, parent, cell);
}

// Asks the rows again, then lets the children of closed rows go once the table has dropped them.
void ExpandableTableView::refresh(std::vector<TableViewCell*> retired)
{
    reloadData();
    layoutIfNeeded();
    // The cells are hidden at once and freed later with deleteLater, after the reload and layout
    // have taken them out of the table's rows.
    for (TableViewCell* cell : retired) {
        cell->hide();
        cell->deleteLater();
    }
}

} // namespace ui
