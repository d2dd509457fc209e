#pragma once

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

class ExpandableTableView;

// A parent row's cell: an arrow along the right edge that points down while the row is open.
// A screen hides the arrow on rows that have nothing to show.
class ExpandableParentCell : public TableViewCell {
    Q_OBJECT
public:
    explicit ExpandableParentCell(const QString& reuseIdentifier = {}, QWidget* parent = nullptr);

    bool isArrowHidden() const { return m_arrowHidden; }
    void setArrowHidden(bool hidden);
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_arrow;
    bool m_arrowHidden = false;
    bool m_expanded = false;
};

// What an expandable table asks of its screen. The child cells of a parent are made each time
// it opens and belong to the table until it closes.
class ExpandableTableDelegate : public WeakProtocol {
public:
    virtual int numberOfParentRows(ExpandableTableView&) = 0;
    virtual TableViewCell* parentCell(ExpandableTableView&, int parent) = 0;
    // A row that may not open ignores taps.
    virtual bool canOpen(ExpandableTableView&, int parent) { (void)parent; return true; }
    virtual double parentRowHeight(ExpandableTableView&, int parent) { (void)parent; return 44; }
    virtual std::vector<TableViewCell*> expandedCells(ExpandableTableView&, int parent)
    {
        (void)parent;
        return {};
    }
    virtual double expandedRowHeight(ExpandableTableView&, int parent, int child)
    {
        (void)parent;
        (void)child;
        return 44;
    }
    // A parent row closed; its cell when it is on screen (else nullptr).
    virtual void parentRowClosed(ExpandableTableView&, int parent, TableViewCell* cell)
    {
        (void)parent;
        (void)cell;
    }
};

// A one-section table of parent rows that open on a tap to show child rows beneath them, and
// close on a second tap.
//
// The expansion setting: 1 keeps one parent open at a time (opening a row closes the one that
// was open), 0 lets several be open together.
class ExpandableTableView : public TableView {
    Q_OBJECT
public:
    explicit ExpandableTableView(QWidget* parent = nullptr);
    ~ExpandableTableView() override;

    ExpandableTableDelegate* expandableDelegate() const { return m_expandable.get(); }
    void setExpandableDelegate(ExpandableTableDelegate* delegate);

    int expansionSetting() const { return m_expansion; }
    void setExpansionSetting(int setting) { m_expansion = setting; }

    bool isOpen(int parent) const { return m_open.count(parent) != 0; }
    std::vector<int> openParents() const;
    // The child cells of an open parent (none for a closed one).
    std::vector<TableViewCell*> childCells(int parent) const;
    // The flat table row of a parent, and of one of its children.
    int rowOfParent(int parent) const;

    // As a tap on the parent row would.
    void toggle(int parent);
    void open(int parent);
    void close(int parent);
    void closeAll();
    // Closes every row quietly (no row-closed notice) and asks everything again.
    void reloadParents();

private:
    struct Item {
        int parent = 0;
        std::optional<int> child;
    };
    class Adapter;

    Item itemAt(int row) const;
    int rowCount() const;
    void closeRow(int parent, bool notify);
    void refresh(std::vector<TableViewCell*> retired);

    WeakProtocolRef<ExpandableTableDelegate> m_expandable;
    std::unique_ptr<Adapter> m_adapter;
    std::map<int, std::vector<TableViewCell*>> m_open;
    int m_expansion = 1;
};

} // namespace ui
