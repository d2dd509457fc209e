#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"

#include <QString>
#include <QStringList>

namespace ui {

class TableView;
class TableViewCell;

// Where a table gets its rows. Only the row count and the cells are required.
class TableViewDataSource : public WeakProtocol {
public:
    virtual int numberOfSections(TableView&) { return 1; }
    virtual int numberOfRows(TableView&, int section) = 0;
    // Asked each time a row comes into view. Return a dequeued cell (the table's) or a cell
    // the data source keeps (see TableView for ownership).
    virtual TableViewCell* cellForRow(TableView&, const IndexPath& indexPath) = 0;

    // Shown in a default header when the delegate gives no header view.
    virtual QString titleForHeader(TableView&, int section) { (void)section; return {}; }
    // Titles of the index bar along the right edge; none hides it.
    virtual QStringList sectionIndexTitles(TableView&) { return {}; }
    virtual int sectionForSectionIndexTitle(TableView&, const QString& title, int index)
    {
        (void)title;
        return index;
    }
    // Swipe-to-delete is offered only on rows that may be edited.
    virtual bool canEditRow(TableView&, const IndexPath& indexPath) { (void)indexPath; return false; }
    // The user confirmed the delete button; delete the row from the model and the table.
    virtual void commitDelete(TableView&, const IndexPath& indexPath) { (void)indexPath; }
};

} // namespace ui
