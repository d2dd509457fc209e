#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace ui {
class RefreshControl;
class TableView;
class TableViewCell;
}

namespace app {

// When a list loads by itself. A pull on the table loads it again in every case but `never`.
enum class ListRefresh {
    onEveryAppearance,        // each time it appears (a pager's tab switch to it counts)
    onceWhenLoaded,           // once, when its view has loaded
    whenLoadedAndWhileEmpty,  // when its view has loaded, and on each appearance while it has no rows
    never,                    // no pull header and no load: the opener hands it its rows
};
// What a failed load does. Code 9 always brings the remote-login alert instead of a message.
enum class ListFailure {
    keepsRowsSilently,    // the last rows stay and nothing is said
    keepsRowsAndToasts,   // the last rows stay and the message shows as a toast
    clearsRowsAndToasts,  // the rows empty (rows never loaded stay absent) and the message shows
};

// How a record list looks and behaves: one kind's table height, refresh and failure rules.
struct RecordListStyle {
    QString cellIdentifier;     // the cell class's name
    double rowHeight = 92;
    ListRefresh refresh = ListRefresh::onceWhenLoaded;
    ListFailure failure = ListFailure::keepsRowsSilently;
    // Where the table sits: 2 points down (a pager's page, under its hairline) or, as a screen
    // of its own, at `navyh`. Its height is the screen's less `navyh` and, unless told not to,
    // less the bar's height too.
    bool tableAtNavyh = false;
    bool heightLessNavBar = true;
};

// A screen of one table of records: pull-to-refresh, the refresh and failure policies of its
// style, the remote-login alert once per code-9 failure, any cell class, and a tap on a row
// handed to rowSelected. It has no list key and no voiding (FormListViewController adds them).
//
// A reply for a closed screen changes nothing on screen: the rows still land in the model,
// which the load's callbacks share. The record type lives in RecordList<Record>; this class
// holds what does not depend on it.
class RecordListViewController : public ui::ViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate {
    Q_OBJECT
public:
    ~RecordListViewController() override;

    const RecordListStyle& recordListStyle() const { return m_recordStyle; }
    // The status bar's height when the screen was made, plus 44.
    double navyh() const { return m_navyh; }
    ui::TableView* tableView();
    // The hairline under the table's top.
    QWidget* view1();
    // The table's pull header; null for ListRefresh::never.
    ui::RefreshControl* refreshControl();

    // The refresh action: loads the list; every load ends in listUpdated.
    void loadList();
    // The number of rows shown (0 before the first successful load).
    virtual int rowCount() const = 0;

    int numberOfRows(ui::TableView&, int section) override;
    ui::TableViewCell* cellForRow(ui::TableView& table, const ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath&) override;
    void didSelect(ui::TableView&, const ui::IndexPath& indexPath) override;

protected:
    RecordListViewController(RecordListStyle style, QObject* parent);

    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewDidAppear() override;

    // Runs after every load: stops the refresh, applies the failure policy, shows the rows,
    // calls rowsShown and brings the remote-login alert or the failure's toast.
    void listUpdated();
    // After the rows of a load are shown, before any alert or toast; `failed` tells whether the
    // load failed.
    virtual void rowsShown(bool failed);
    // A tap on a row that exists.
    virtual void rowSelected(int row);

    // What the record type supplies.
    virtual ui::TableViewCell* makeCell() const = 0;
    virtual void showRow(ui::TableViewCell& cell, int row) const = 0;
    // Installs `update` as the model's update step and starts a load.
    virtual void fetchRows(std::function<void()> update) = 0;
    // After a load: a code-9 failure not yet told (and marks it told), the failure of the load
    // and the emptying of the rows for ListFailure::clearsRowsAndToasts.
    virtual bool takeRemoteLoginFailure() = 0;
    virtual std::optional<std::pair<qint64, QString>> lastFailure() const = 0;
    virtual void clearRows() = 0;

private:
    RecordListStyle m_recordStyle;
    double m_navyh = 0;
    ui::TableView* m_tableView = nullptr;
    QWidget* m_view1 = nullptr;
};

} // namespace app
