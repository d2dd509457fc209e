/*
 * Registers the ticket pager and ticket form with the main storyboard. For the snapshot tool it
 * adds named builders that show the pager, the cost-centre picker and the form, filled with sample
 * rows. registerDingpiaoSnapshots calls registerDingpiaoScreens first. The sample pager fills each
 * of its lists with five rows, and each list's rows carry the state that matches its tab.
 */
#include "app/ticket/DingpiaoScreens.h"

#include "app/core/GlobalConstants.h"
#include "app/formlist/ListSnapshots.h"
#include "app/core/SilentServer.h"
#include "app/ticket/CostcenterViewController.h"
#include "app/ticket/DingpiaoLists.h"
#include "app/ticket/DingpiaoSendViewController.h"
#include "app/ticket/DingpiaoViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SnapshotRegistry.h"
#include "platform/ui/Storyboard.h"

namespace app {

void registerDingpiaoScreens()
{
    mainStoryboard().registerScreen(QStringLiteral("DingpiaoViewController"), [] { return new DingpiaoViewController; });
    mainStoryboard().registerScreen(kDingpiaoFormScreen, [] { return new DingpiaoSendViewController; });
}

namespace {

std::vector<DingpiaoData> dingpiaoSampleRows(const QString& state)
{
    std::vector<DingpiaoData> rows;
    for (int i = 0; i < 5; ++i) {
        DingpiaoData row;
        row.frmstate = state;
        // Pads i to two digits, so i = 3 gives "DP2026000103".
        row.frmno = QStringLiteral("DP20260001%1").arg(i, 2, 10, QLatin1Char('0'));
        // Odd rows are train tickets and even rows are flights.
        row.tpye = i % 2 ? QStringLiteral("火车票") : QStringLiteral("机票");
        row.reason = i % 2 ? QStringLiteral("返台探亲") : QStringLiteral("出差");
        row.routing = QStringLiteral("上海-台北 往返");
        // i runs from 0 to 4, so start dates run from "2026/12/20" to "2026/12/24" and return
        // dates from "2027/01/03" to "2027/01/07".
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
    // One state per list, in the order the pager creates its lists; the fourth list, "我的订票", also
    // shows "签核中".
    const QStringList states{QStringLiteral("签核中"), QStringLiteral("已核准"), QStringLiteral("已退回"),
                             QStringLiteral("签核中")};
    // Pages that are not ticket lists fail the dynamic_cast and keep no sample rows.
    for (size_t i = 0; i < pager->viewControllers().size(); ++i)
        if (auto* list = dynamic_cast<DingpiaoListViewController*>(pager->viewControllers()[i]))
            showSampleRows(list, dingpiaoSampleRows(states[qsizetype(i)]));
    auto* navigation = new ui::NavigationController(pager);
    // The pager's view is requested before a tab is selected.
    pager->view();
    pager->selectTab(tab);
    return navigation;
}

} // namespace

void registerDingpiaoSnapshots()
{
    using ui::SnapshotRegistry;
    registerDingpiaoScreens();
    SnapshotRegistry::add(QStringLiteral("dingpiao-pager"), [] { return dingpiaoPagerWithRows(0); });
    // Tab 2 is the third list, the returned one.
    SnapshotRegistry::add(QStringLiteral("dingpiao-returned"), [] { return dingpiaoPagerWithRows(2); });
    SnapshotRegistry::add(QStringLiteral("dingpiao-costcenter"), [] {
        auto* picker = new CostcenterViewController;
        std::vector<costcenterData> rows;
        for (const char* name : {"CC10 资讯处", "CC20 研发中心", "CC30 业务部", "CC40 管理部"})
            rows.push_back({QString::fromUtf8(name)});
        pointAtSilentServer(picker);
        // The rows are shown later on the main queue, with the picker passed as the call's context
        // object.
        platform::MainQueue::main().runAsync([picker, rows] { picker->showRows(rows); }, picker);
        return new ui::NavigationController(picker);
    });
    SnapshotRegistry::add(QStringLiteral("dingpiao-form"), [] {
        auto* form = new DingpiaoSendViewController;
        pointAtSilentServer(form);
        return new ui::NavigationController(form);
    });
    SnapshotRegistry::add(QStringLiteral("dingpiao-form-detail"), [] {
        auto* form = new DingpiaoSendViewController;
        pointAtSilentServer(form);
        form->setFormType(FormType::detail);
        // The first sample row, with several values joined by "&#" so that the detail screen shows
        // two pieces in each choice group.
        DingpiaoData record = dingpiaoSampleRows(QStringLiteral("已核准")).front();
        record.costcenter = QStringLiteral("CC20 研发中心");
        record.tpye = QStringLiteral("机票&#火车票");
        record.condition = QStringLiteral("公费&#订位否");
        record.routing = QStringLiteral("上海虹桥-台北松山 往返，回程经桃园转乘高铁至台中，参加年度供应商大会");
        record.desc = QStringLiteral("已订 12/20 早班机");
        form->setDetailRecord(record);
        return new ui::NavigationController(form);
    });
}

} // namespace app
