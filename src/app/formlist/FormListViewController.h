#pragma once

#include "app/account/LoginRouting.h"
#include "app/core/ZuofeiForm.h"
#include "app/formlist/FormListKey.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QString>

#include <optional>
#include <vector>

namespace ui {
class Button;
class TableView;
}

namespace app {

class FormListCell;

// When a list loads by itself: each time it appears (a tab switch to it counts), or once when
// its view has loaded. Either way a pull on the table loads it again.
enum class FormListRefresh { onEveryAppearance, onceWhenLoaded };
// What a failed load does: keep the last rows and say nothing (but the remote-login alert), or
// empty the table and show the message.
enum class FormListFailure { keepsRowsSilently, clearsRowsAndToasts };

// How one list of a form kind differs from the others.
struct FormListStyle {
    FormListKey key = FormListKey::pending;
    QString cellIdentifier;                                 // the cell class's name
    double rowHeight = 92;
    FormListRefresh refresh = FormListRefresh::onceWhenLoaded;
    FormListFailure failure = FormListFailure::keepsRowsSilently;
    QString remoteLoginMessage = kRemoteLoginMessage;       // after a failed load
    QString voidRemoteLoginMessage = kRemoteLoginMessageAlt; // after a failed void
};

// One of a form kind's four lists, a page of its pager: a table of the user's forms with
// pull-to-refresh, a tapped row opening the kind's form screen in detail mode, the
// remote-login alert once per code-9 failure and, in the returned list, voiding.
//
// Voiding works on what the user saw at the tap: the row's form number and the void target
// known then (or, if none was known, the one known at the confirmation) are kept with the
// confirmation, so a reload in between cannot void another form. Without any void target
// nothing is sent: the list says "数据错误!!!" and reads the target again.
//
// Replies and alerts for a closed list do nothing on screen (the rows still land in the model).
// The record type lives in FormKindListViewController; this class holds what does not
// depend on it.
class FormListViewController : public ui::ViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate {
    Q_OBJECT
public:
    ~FormListViewController() override;

    const FormListStyle& listStyle() const { return m_style; }
    bool voids() const { return m_style.key == FormListKey::returned; }
    // The status bar's height when the screen was made, plus 44.
    double navyh() const { return m_navyh; }
    ui::TableView* tableView();
    QWidget* view1();
    // The void target read after each load of the returned list (at most one).
    const std::vector<ZuofeiForm>& alldata() const { return m_alldata; }

    // The refresh action: loads the list with its key.
    void loadList();
    // Runs after every load: stops the refresh, shows the rows, reads the void target and
    // brings the remote-login alert after a code-9 failure.
    void listUpdated();
    void loadVoidTarget();
    // The action of a returned row's void button; the sender's tag is the row.
    void zuofeibuttonWithSender(ui::Button* sender);

    int numberOfRows(ui::TableView&, int section) override;
    ui::TableViewCell* cellForRow(ui::TableView& table, const ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath&) override;
    void didSelect(ui::TableView&, const ui::IndexPath& indexPath) override;

protected:
    FormListViewController(FormListStyle style, QObject* parent);

    void viewDidLoad() override;
    void viewDidAppear() override;

    // What the record type supplies.
    virtual int rowCount() const = 0;
    virtual FormListCell* makeCell() const = 0;
    virtual void showRow(FormListCell& cell, int row) const = 0;
    virtual std::optional<QString> rowFormNumber(int row) const = 0;
    // The screen that shows the row's form, ready to push; null when there is none.
    virtual ui::ViewController* makeDetailScreen(int row) const = 0;
    // The path of the list request (also read for the void target).
    virtual QString listPath() const = 0;
    // Installs `update` as the view model's update step and loads the list with `key`.
    virtual void fetchRows(const QString& key, std::function<void()> update) = 0;
    // After a load: a code-9 failure not yet told (and marks it told), and the failure to
    // show and whether to empty the rows for FormListFailure::clearsRowsAndToasts.
    virtual bool takeRemoteLoginFailure() = 0;
    virtual std::optional<std::pair<qint64, QString>> lastFailure() const = 0;
    virtual void clearRows() = 0;

private:
    void voidConfirmed(const std::optional<QString>& formNumber,
                       const std::optional<ZuofeiForm>& capturedTarget);
    void voidSucceeded(const std::optional<QString>& formNumber);
    void reloadAfterVoid();

    FormListStyle m_style;
    double m_navyh = 0;
    ui::TableView* m_tableView = nullptr;
    QWidget* m_view1 = nullptr;
    std::vector<ZuofeiForm> m_alldata;
};

} // namespace app
