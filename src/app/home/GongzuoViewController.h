#pragma once

#include "app/home/MyTableViewCell.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

#include <vector>

namespace app {

// One workbench card: its title and its tiles.
struct BookPreview {
    QString title;
    std::vector<Tile> images;
};

// The workbench: the menu that opens every feature, as four cards of tiles.
class GongzuoViewController : public ui::ViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate {
    Q_OBJECT
public:
    explicit GongzuoViewController(QObject* parent = nullptr);

    // The four cards, fixed for the life of the program.
    static std::vector<BookPreview> cards();

    const std::vector<BookPreview>& books() const { return m_books; }
    ui::TableView* tableView() const { return m_tableView; }

    // Opens the screen of a tile's code. An unknown or non-numeric code is told with a toast;
    // the blank tiles do nothing.
    void openWorkbenchItem(const QString& code);

    int numberOfRows(ui::TableView&, int section) override;
    ui::TableViewCell* cellForRow(ui::TableView& table, const ui::IndexPath& indexPath) override;
    std::optional<double> heightForFooter(ui::TableView&, int section) override;
    std::optional<ui::IndexPath> willSelect(ui::TableView&, const ui::IndexPath&) override { return std::nullopt; }

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    const std::vector<BookPreview> m_books;
    QPointer<ui::TableView> m_tableView;
};

} // namespace app
