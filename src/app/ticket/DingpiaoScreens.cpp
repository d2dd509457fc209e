#include "app/ticket/DingpiaoScreens.h"

#include "app/core/GlobalConstants.h"
#include "app/formlist/ListSnapshots.h"
#include "app/core/SilentServer.h"
#include "app/ticket/CostcenterViewController.h"
#include "app/ticket/DingpiaoLists.h"
#include "app/ticket/DingpiaoViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SnapshotRegistry.h"
#include "platform/ui/Storyboard.h"

namespace app {

void registerDingpiaoScreens()
{
    mainStoryboard().registerScreen(QStringLiteral("DingpiaoViewController"), [] { return new DingpiaoViewController; });
}

namespace {

std::vector<DingpiaoData> dingpiaoSampleRows(const QString& state)
{
    std::vector<DingpiaoData> rows;
    for (int i = 0; i < 5; ++i) {
        DingpiaoData row;
        row.frmstate = state;
        row.frmno = QStringLiteral("DP20260001%1").arg(i, 2, 10, QLatin1Char('0'));
        row.tpye = i % 2 ? QStringLiteral("火车票") : QStringLiteral("机票");
        row.reason = i % 2 ? QStringLiteral("返台探亲") : QStringLiteral("出差");
        row.routing = QStringLiteral("上海-台北 往返");
        row.begin = QStringLiteral("2026/12/%1").arg(20 + i);
        row.end = QStringLiteral("2027/01/0%1").arg(3 + i);
        row.nextsigner = QStringLiteral("Bob");
        rows.push_back(row);
    }
    return rows;
}

ui::ViewController* dingpiaoPagerWithRows(int tab)
{
    auto* pager = new DingpiaoViewController;
    const QStringList states{QStringLiteral("签核中"), QStringLiteral("已核准"), QStringLiteral("已退回"),
                             QStringLiteral("签核中")};
    for (size_t i = 0; i < pager->viewControllers().size(); ++i)
        if (auto* list = dynamic_cast<DingpiaoListViewController*>(pager->viewControllers()[i]))
            showSampleRows(list, dingpiaoSampleRows(states[qsizetype(i)]));
    auto* navigation = new ui::NavigationController(pager);
    pager->view();
    pager->selectTab(tab);
    return navigation;
}

} // namespace

void registerDingpiaoSnapshots()
{
    registerDingpiaoScreens();
    ui::SnapshotRegistry::add(QStringLiteral("dingpiao-pager"), [] { return dingpiaoPagerWithRows(0); });
    ui::SnapshotRegistry::add(QStringLiteral("dingpiao-returned"), [] { return dingpiaoPagerWithRows(2); });
    ui::SnapshotRegistry::add(QStringLiteral("dingpiao-costcenter"), [] {
        auto* picker = new CostcenterViewController;
        std::vector<costcenterData> rows;
        for (const char* name : {"CC10 资讯处", "CC20 研发中心", "CC30 业务部", "CC40 管理部"})
            rows.push_back({QString::fromUtf8(name)});
        pointAtSilentServer(picker);
        platform::MainQueue::main().runAsync([picker, rows] { picker->showRows(rows); }, picker);
        return new ui::NavigationController(picker);
    });
}

} // namespace app
