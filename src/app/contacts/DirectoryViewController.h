#pragma once

#include "app/contacts/AddressBook.h"
#include "app/contacts/ChangyongStore.h"
#include "app/contacts/PinyinSearch.h"
#include "app/contacts/myDelegate.h"
#include "platform/foundation/RequestStamp.h"
#include "platform/ui/Button.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace net {
class HttpSession;
}

namespace app {

class Person;

// What tells the two address books apart.
struct DirectoryVariant {
    QString requestPath;
    double timeoutSeconds = 180;
    // The frequent list that select mode edits; none for a picker that keeps no list.
    std::function<std::unique_ptr<ChangyongStore>()> makeStore;
    // "选择", a space and "更新数据" in every mode, and "选择" as the first button's action.
    bool selectButtonsInEveryMode = false;
};

// The all-employee address book: the whole directory in one request, grouped by pinyin initial
// with a section index, searchable by name, full pinyin and initials.
//  - pageflagc "1" (select mode, the default): a tap ticks or unticks an employee, a band above
//    the table lists the ticked names, and "选择" saves the frequent list and hands the names
//    back to the delegate.
//  - any other pageflagc (browse mode): a tap opens the employee's card.
// The opener sets pageflagc, selectednumbers, selectedempnos and delegate before the view loads.
class DirectoryViewController : public ui::ViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QString pageflagc MEMBER pageflagc)
public:
    ~DirectoryViewController() override;

    QString pageflagc = QStringLiteral("1");
    // Three lists in step: the ticked names, their job numbers and the frequent list's entries.
    QStringList selectednumbers;
    QStringList selectedempnos;
    ui::WeakProtocolRef<myDelegate> delegate;
    bool isloadcached = true;

    ChangyongStore& dataModel() { return *m_dataModel; }
    bool isSelectMode() const { return pageflagc == QStringLiteral("1"); }

    ui::TableView* tableView() const { return m_tableView; }
    ui::SearchBar* searchBar() const { return m_searchBar; }
    QWidget* view1() const { return m_view1; }
    ui::TextView* textview() const { return m_textview; }
    ui::Button* rightBarButton() const { return m_rightBarButton; }
    ui::Button* rightBarButtonr() const { return m_rightBarButtonr; }

    // The directory of the last reply, in reply order; its groups and their initials in
    // display order ("#" last); the rows while searching.
    const std::vector<std::shared_ptr<Person>>& addressSource() const { return m_addressSource; }
    const std::map<QString, std::vector<Person*>>& allDataSource() const { return m_allDataSource; }
    const QStringList& indexDataSource() const { return m_indexDataSource; }
    const std::vector<std::shared_ptr<Person>>& searchDataSource() const { return m_searchDataSource; }
    bool isSearch() const { return m_isSearch; }
    // The session of the newest directory request, kept until its reply arrives.
    const net::HttpSession* directorySession() const { return m_directorySession.get(); }

    void rightBarButtonClick();
    void rightBarButtonClickr();
    void requestDirectory(const QString& path, Json parameters);
    // Forgets the request in flight: its reply, when it comes, changes nothing.
    void cancelDirectoryRequest();
    // The success step of a directory reply: grouped and shown, or a toast of the failure.
    void applyDirectoryReply(const AppResponse& response);
    // Replaces the directory with these records and shows it grouped.
    void groupDirectory(const std::vector<AddressBook>& records);
    void search(const QString& text);
    void cancelSearch();
    void toggleContactSelection(Person* person, const ui::IndexPath& row);
    void confirmDirectoryReload();
    void showContactCard(Person* person);

    // Table.
    int numberOfSections(ui::TableView&) override;
    int numberOfRows(ui::TableView&, int section) override;
    ui::TableViewCell* cellForRow(ui::TableView&, const ui::IndexPath& indexPath) override;
    QStringList sectionIndexTitles(ui::TableView&) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath&) override;
    std::optional<double> heightForHeader(ui::TableView&, int section) override;
    std::optional<double> heightForFooter(ui::TableView&, int section) override;
    QWidget* viewForHeader(ui::TableView&, int section) override;
    void didSelect(ui::TableView&, const ui::IndexPath& indexPath) override;
    void willBeginDragging(ui::ScrollView&) override;
    void touchesBegan(const ui::Touch& touch) override;

    Person* personAt(const ui::IndexPath& indexPath) const;

protected:
    DirectoryViewController(DirectoryVariant variant, QObject* parent);

    void viewDidLoad() override;
    // Fills the list: by default from the server.
    virtual void loadDirectory();
    // A decoded reply's records; by default grouped and shown.
    virtual void directoryArrived(std::vector<AddressBook> records);
    // "选择" in select mode: by default saves the frequent list and hands the names back.
    virtual void choose();

private:
    void setUpBarButtons();
    void buildDirectoryViews();
    void showFailure(qint64 code, const QString& message);
    void updateBand();
    void prepareSearch();
    // After a failed save: the lists again as the file holds them.
    void reloadFromFile();

    DirectoryVariant m_variant;
    quint64 m_groupings = 0;   // counts directories given to group: only the newest is shown
    std::unique_ptr<ChangyongStore> m_dataModel;

    QPointer<ui::TableView> m_tableView;
    QPointer<ui::SearchBar> m_searchBar;
    QPointer<QWidget> m_view1;
    QPointer<ui::TextView> m_textview;
    QPointer<ui::Button> m_rightBarButton;
    QPointer<ui::Button> m_rightBarButtonr;

    std::vector<std::shared_ptr<Person>> m_addressSource;
    std::map<QString, std::vector<Person*>> m_allDataSource;
    QStringList m_indexDataSource;
    std::vector<std::shared_ptr<Person>> m_displayOrder;   // every person, group by group
    PinyinSearch m_pinyinSearch;
    std::vector<PinyinSearch::Entry> m_searchEntries;   // waiting to become m_pinyinSearch
    bool m_searchReady = true;
    std::vector<std::shared_ptr<Person>> m_searchDataSource;
    bool m_isSearch = false;

    std::unique_ptr<net::HttpSession> m_directorySession;
    platform::RequestStamp m_directoryStamp;
};

} // namespace app
