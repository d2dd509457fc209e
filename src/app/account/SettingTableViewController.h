#pragma once

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Label.h"

#include <QPointer>


namespace app {

// The settings tab: a static table with the user's card, the version, the account screens,
// the two frequent lists, the Notes delegation and signing out.
class SettingTableViewController : public ui::ViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate {
    Q_OBJECT
public:
    explicit SettingTableViewController(QObject* parent = nullptr);
    ~SettingTableViewController() override;

    ui::TableView* tableView() const { return m_tableView; }
    ui::Label* versionLabel() const { return m_versionLabel; }
    // The row's caption (tests and the table itself).
    static QString rowTitle(const ui::IndexPath& indexPath);

    void logOut();

    int numberOfSections(ui::TableView&) override;
    int numberOfRows(ui::TableView&, int section) override;
    ui::TableViewCell* cellForRow(ui::TableView&, const ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(ui::TableView&, int section) override;
    std::optional<double> heightForFooter(ui::TableView&, int section) override;
    void didSelect(ui::TableView& table, const ui::IndexPath& indexPath) override;

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;

private:
    // Pushes a screen of the storyboard with the tab bar hidden; an unknown one opens nothing.
    void pushScreen(const QString& identifier, const char* pageflag = nullptr);

    QPointer<ui::TableView> m_tableView;
    QPointer<ui::Label> m_versionLabel;
    std::vector<std::vector<ui::TableViewCell*>> m_cells;
};

} // namespace app
