#pragma once

#include "app/account/Version.h"
#include "app/home/HomeBaseViewController.h"
#include "app/home/HomeVipCategoriesCell.h"
#include "app/home/HomeVipViewModel.h"
#include "platform/ui/TableView.h"

#include <QPointer>

#include <map>
#include <set>
#include <vector>

namespace app {

class HomeVipHeaderView;

// The home page: one grouped table of the eight category buttons and the first three rows of
// the headquarters notices, the company notices and the questionnaires, each list with a
// refresh button in its header. Rows open their pages in the web page viewer; the buttons open
// their features.
class HomeVIPController : public HomeBaseViewController,
                          public ui::TableViewDataSource,
                          public ui::TableViewDelegate,
                          public HomeVipCategoriesCellDelegate {
    Q_OBJECT
public:
    explicit HomeVIPController(QObject* parent = nullptr);
    ~HomeVIPController() override;

    ui::TableView* tableView();
    HomeVipViewModel* viewModel();
    const std::vector<Version>& versions() const { return m_versions; }

    // The title the page shows for the session on the current server.
    static QString homeTitle();

    void refreshHomeSection(int section, HomeVipHeaderView* header);
    void checkAppVersion(const Version& version);
    void didSelectCategory(int index, const QString& url, const QString& name) override;

    int numberOfSections(ui::TableView&) override;
    int numberOfRows(ui::TableView&, int section) override;
    ui::TableViewCell* cellForRow(ui::TableView& table, const ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(ui::TableView&, int section) override;
    std::optional<double> heightForFooter(ui::TableView&, int section) override;
    QWidget* viewForHeader(ui::TableView& table, int section) override;
    QWidget* viewForFooter(ui::TableView& table, int section) override;
    void didSelect(ui::TableView& table, const ui::IndexPath& indexPath) override;

    const QString HomeVIPCellID = QStringLiteral("HomeVIPCell");
    const QString HomeVipHeaderViewID = QStringLiteral("HomeVipHeaderView");
    const QString HomeVipFooterViewID = QStringLiteral("HomeVipFooterView");
    const QString HomeVipCategoriesCellID = QStringLiteral("HomeVipCategoriesCell");

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void finishRefresh(int section);
    void sectionUpdated(int section, HomeVipViewModel::Load load);
    void pushWebPage(const QString& url, const QString& title = {});

    QPointer<ui::TableView> m_tableView;
    QPointer<HomeVipViewModel> m_viewModel;
    std::vector<Version> m_versions;
    std::set<int> m_refreshing;       // sections whose refresh spinner still turns
    std::map<int, double> m_refreshStarted;   // main-queue clock time of each refresh tap
    static constexpr double kMinimumSpin = 0.3;   // seconds a refresh spinner shows at least
    std::vector<QPointer<QWidget>> m_footers;
};

} // namespace app
