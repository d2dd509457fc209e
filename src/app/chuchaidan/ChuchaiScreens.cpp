/*
 * Registers the trip pager and the trip form with the main storyboard, then adds four snapshot
 * screens. Two show the pager on its first and third tab, with five made-up rows in each list. One
 * shows a blank new form, and one a read-only form with a sample record. The forms are pointed at
 * a silent server, so their loads wait without an alert.
 */
#include "app/chuchaidan/ChuchaiScreens.h"

#include "app/chuchaidan/ChuchaiLists.h"
#include "app/chuchaidan/ChuchaiSendViewController.h"
#include "app/chuchaidan/ChuchaiViewController.h"
#include "app/core/SilentServer.h"
#include "app/formlist/ListSnapshots.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SnapshotRegistry.h"
#include "platform/ui/Storyboard.h"

namespace app {

void registerChuchaiScreens()
{
    mainStoryboard().registerScreen(QStringLiteral("ChuchaiViewController"), [] { return new ChuchaiViewController; });
    mainStoryboard().registerScreen(kChuchaiFormScreen, [] { return new ChuchaiSendViewController; });
}

namespace {

ChuchaiData sampleTrip(int i, const QString& state)
{
    // Odd indices get one reason and place and a next signer, even ones the other pair and no
    // signer, so both cell shapes appear. The number ends in the index padded to two digits, e.g.
    // 3 gives "03".
    ChuchaiData row;
    row.frmstate = state;
    row.frmno = QStringLiteral("CC20261200%1").arg(i, 2, 10, QLatin1Char('0'));
    row.reason = i % 2 ? QStringLiteral("客户拜访") : QStringLiteral("设备验收");
    row.address = i % 2 ? QStringLiteral("上海") : QStringLiteral("苏州工业园区");
    row.startdate = QStringLiteral("2026/12/%1").arg(14 + i);
    row.starttime = QStringLiteral("08:30");
    row.enddate = QStringLiteral("2026/12/%1").arg(16 + i);
    row.endtime = QStringLiteral("17:30");
    row.days = QStringLiteral("3");
    row.agentman = QStringLiteral("李四");
    row.nextsigner = i % 2 ? QStringLiteral("王主管") : QString();
    return row;
}

ui::ViewController* pagerWithRows(int tab)
{
    auto* pager = new ChuchaiViewController;
    // One state text per list, picked by the list's index.
    const QStringList states{QStringLiteral("签核中"), QStringLiteral("已核准"), QStringLiteral("已退回"),
                             QStringLiteral("签核中")};
    for (size_t i = 0; i < pager->viewControllers().size(); ++i)
        if (auto* list = dynamic_cast<ChuchaiListViewController*>(pager->viewControllers()[i])) {
            std::vector<ChuchaiData> rows;
            for (int n = 0; n < 5; ++n)
                rows.push_back(sampleTrip(n, states[qsizetype(i)]));
            showSampleRows(list, rows);
        }
    auto* navigation = new ui::NavigationController(pager);
    pager->view();
    pager->selectTab(tab);
    return navigation;
}

} // namespace

void registerChuchaiSnapshots()
{
    registerChuchaiScreens();
    using ui::SnapshotRegistry;
    SnapshotRegistry::add(QStringLiteral("chuchai-pager"), [] { return pagerWithRows(0); });
    SnapshotRegistry::add(QStringLiteral("chuchai-returned"), [] { return pagerWithRows(2); });
    // The forms wait for their loads, with no failure alert over them.
    SnapshotRegistry::add(QStringLiteral("chuchai-form"), [] {
        auto* form = new ChuchaiSendViewController;
        pointAtSilentServer(form);
        return new ui::NavigationController(form);
    });
    SnapshotRegistry::add(QStringLiteral("chuchai-form-detail"), [] {
        auto* form = new ChuchaiSendViewController;
        // Detail mode with a long reason, so the read-only reason row shows a whole long text.
        form->setFormType(FormType::detail);
        ChuchaiData record = sampleTrip(1, QStringLiteral("签核中"));
        record.reason = QStringLiteral("年度供应商审核，走访三家工厂核对产能、质检流程与交期安排，并与对方采购部门商定明年框架合同");
        // Set before the view loads, because viewDidLoad reads the record for the title and the
        // rows.
        form->chuchaidetailmodel = record;
        pointAtSilentServer(form);
        return new ui::NavigationController(form);
    });
}

} // namespace app
