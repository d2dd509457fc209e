/*
 * Adds the leave pager to the main storyboard and gives the snapshot tool two pager views filled
 * with sample rows. One opens on the first tab and one on the third. The sample rows are made
 * here, six per list, and each list gets its own state text.
 */
#include "app/qingjiadan/QingjiaScreens.h"

#include "app/core/GlobalConstants.h"
#include "app/formlist/ListSnapshots.h"
#include "app/qingjiadan/QingjiaLists.h"
#include "app/qingjiadan/QingjiaSendViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SnapshotRegistry.h"
#include "platform/ui/Storyboard.h"

namespace app {

void registerQingjiaScreens()
{
    mainStoryboard().registerScreen(QStringLiteral("QingjiaSendViewController"),
                                    [] { return new QingjiaSendViewController; });
}

namespace {

// Zero-pads i to two digits, so the form numbers run from QJ2026000100 to QJ2026000105. Odd rows
// get the customer-visit reason and even rows the family reason. Each row's to-dates equal its
// from-dates.
std::vector<QingjiaData> sampleRows(const QString& state)
{
    std::vector<QingjiaData> rows;
    for (int i = 0; i < 6; ++i) {
        QingjiaData row;
        row.frmstate = state;
        row.frmno = QStringLiteral("QJ20260001%1").arg(i, 2, 10, QLatin1Char('0'));
        row.agentman = QStringLiteral("李四");
        row.daysdescription = i % 2 ? QStringLiteral("拜访客户") : QStringLiteral("家中有事");
        row.fdate = QStringLiteral("2026/12/%1,2026/12/20").arg(10 + i);
        row.ftime = QStringLiteral("08:00,13:00");
        row.tdate = row.fdate;
        row.ttime = QStringLiteral("17:00,17:00");
        row.nextsigner = QStringLiteral("王五");
        rows.push_back(row);
    }
    return rows;
}

// The pager on the given tab, its lists showing sample rows.
ui::ViewController* pagerWithRows(int tab)
{
    auto* pager = new QingjiaSendViewController;
    const QStringList states{QStringLiteral("签核中"), QStringLiteral("已核准"), QStringLiteral("已退回"),
                             QStringLiteral("签核中")};
    // states holds four entries, one per list in the pager's order. dynamic_cast skips any child
    // that is not a leave list.
    for (size_t i = 0; i < pager->viewControllers().size(); ++i)
        if (auto* list = dynamic_cast<QingjiaListViewController*>(pager->viewControllers()[i]))
            showSampleRows(list, sampleRows(states[qsizetype(i)]));
    auto* navigation = new ui::NavigationController(pager);
    // Loads the pager's view before selectTab, so the view exists when the tab is chosen.
    pager->view();
    pager->selectTab(tab);
    return navigation;
}

} // namespace

void registerQingjiaSnapshots()
{
    registerQingjiaScreens();
    ui::SnapshotRegistry::add(QStringLiteral("qingjia-pager"), [] { return pagerWithRows(0); });
    ui::SnapshotRegistry::add(QStringLiteral("qingjia-returned"), [] { return pagerWithRows(2); });
}

} // namespace app
