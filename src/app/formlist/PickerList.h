#pragma once

#include "app/formlist/RecordList.h"
#include "platform/ui/NavigationController.h"

namespace app {

// A screen that picks one record from a list drawn by `Cell`: it loads each time it appears
// (and on a pull), a failed load empties the list and says why, and a tap hands the record back
// through picked() and pops the picker.
template <class Record, class Cell>
class PickerList : public RecordList<Record> {
protected:
    PickerList(std::function<void(ListSuccess<Record>, Failure)> fetch,
               QObject* parent)
        : RecordList<Record>(pickerStyle(), recordSource<Record, Cell>(std::move(fetch)), parent)
    {
        this->setHidesBottomBarWhenPushed(true);
    }

    // Told the record tapped; null when the row has none.
    virtual void picked(const Record* record) = 0;

    void rowSelected(int row) override
    {
        picked(this->recordAt(row));
        ui::NavigationController::popSelf(this, true);
    }

private:
    static RecordListStyle pickerStyle()
    {
        RecordListStyle style;
        style.cellIdentifier = cellClassName<Cell>();
        style.rowHeight = 44;
        style.refresh = ListRefresh::onEveryAppearance;
        style.failure = ListFailure::clearsRowsAndToasts;
        style.tableAtNavyh = true;
        style.heightLessNavBar = false;
        return style;
    }
};

} // namespace app
