#pragma once

#include "app/widgets/paging/PagingViewDelegate.h"
#include "app/zhanbanguanli/ZhanbanData.h"

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

#include <optional>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/RefreshControl.h"

namespace app {

// "栈板管理": the pallet records the server lists for the user, one table, reloaded by pulling
// it down. "填单" opens an empty pallet form; a row opens its record read-only.
//
// A list that once showed rows is not reloaded when the user comes back to it (only a pull
// does that); an empty or failed one is reloaded on every appearance.
class ZhanbanSendViewController : public ui::ViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate,
                                  public PagingTableViewProtocal {
    Q_OBJECT
public:
    static inline const QString CellID = QStringLiteral("ZhanbanCell");

    explicit ZhanbanSendViewController(QObject* parent = nullptr);
    ~ZhanbanSendViewController() override;

    const std::optional<std::vector<ZhanbanData>>& data() const { return m_data; }
    ui::TableView* tableView() const { return m_tableView; }
    ui::Button* rightBarButton() const { return m_rightBarButton; }
    ui::RefreshControl* refreshControl() const { return m_refreshControl; }

    void fetchPalletList();
    void rightBarButtonClick();
    // A loaded list: replaces the rows (an empty list too), ends the refresh, reloads.
    void showList(const std::vector<ZhanbanData>& list);

    int numberOfRows(ui::TableView&, int section) override;
    ui::TableViewCell* cellForRow(ui::TableView&, const ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath&) override;
    void didSelect(ui::TableView&, const ui::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewDidLayoutSubviews() override;

private:
    void layoutTable();

    const double m_navyh;
    std::optional<std::vector<ZhanbanData>> m_data;
    QPointer<ui::TableView> m_tableView;
    QPointer<QWidget> m_view1;
    QPointer<ui::Button> m_rightBarButton;
    QPointer<ui::RefreshControl> m_refreshControl;
};

} // namespace app
