/*
 * Registers the overtime screens under their storyboard names and builds sample screens for the
 * snapshot tool. A pager sample makes a new pager, gives each overtime list among its view
 * controllers six made-up rows with a state of its own, and selects a tab. The form samples make
 * forms that differ only in formmain ("0" or "1"), plus one detail form for a hand-made record.
 * Each form is pointed at the silent server, and every sample is returned inside a navigation
 * controller.
 */
#include "app/jiabandan/JiabanScreens.h"

#include "app/core/SilentServer.h"
#include "app/formlist/ListSnapshots.h"
#include "app/jiabandan/JiabanLists.h"
#include "app/jiabandan/JiabanSendViewController.h"
#include "app/jiabandan/JiabanViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SnapshotRegistry.h"
#include "platform/ui/Storyboard.h"

namespace app {

void registerJiabanScreens()
{
    mainStoryboard().registerScreen(QStringLiteral("JiabanViewController"), [] { return new JiabanViewController; });
    mainStoryboard().registerScreen(kJiabanFormScreen, [] { return new JiabanSendViewController; });
}

namespace {

std::vector<JiabanData> sampleRows(const QString& state)
{
    std::vector<JiabanData> rows;
    for (int i = 0; i < 6; ++i) {
        JiabanData row;
        row.frmstate = state;
        // The number is padded to two digits, so row 3 gets "JB2026120003".
        row.frmno = QStringLiteral("JB20261200%1").arg(i, 2, 10, QLatin1Char('0'));
        row.applyman = QStringLiteral("张三");
        // Odd rows are applications with next signer "王五"; even rows are daily reports with no
        // signer. Rows 0 and 3 are marked 连班, since i % 3 is 0 only there.
        row.reason = i % 2 ? QStringLiteral("赶制订单") : QStringLiteral("设备检修");
        row.allwork = i % 3 ? QStringLiteral("0") : QStringLiteral("1");
        // Each row carries two dates and two spans joined with ",", so the lists show the
        // many-valued case; row i's first date is day 10 + i.
        row.overtimedate = QStringLiteral("2026/12/%1,2026/12/20").arg(10 + i);
        row.starttime = QStringLiteral("17:00,18:00");
        row.endtime = QStringLiteral("20:30,21:00");
        row.nextsigner = i % 2 ? QStringLiteral("王五") : QString();
        row.form = i % 2 ? QStringLiteral("frmOverTimeApply") : QStringLiteral("frmOverTime");
        rows.push_back(row);
    }
    return rows;
}

ui::ViewController* pagerWithRows(int tab)
{
    auto* pager = new JiabanViewController;
    // One state per view controller, by position; a view controller that is not an overtime list
    // gets no rows.
    const QStringList states{QStringLiteral("签核中"), QStringLiteral("已核准"), QStringLiteral("已退回"),
                             QStringLiteral("签核中")};
    for (size_t i = 0; i < pager->viewControllers().size(); ++i)
        if (auto* list = dynamic_cast<JiabanListViewController*>(pager->viewControllers()[i]))
            showSampleRows(list, sampleRows(states[qsizetype(i)]));
    auto* navigation = new ui::NavigationController(pager);
    pager->view();
    pager->selectTab(tab);
    // The navigation controller is returned, so the snapshot shows the pager inside it.
    return navigation;
}

ui::ViewController* formScreen(const QString& formmain)
{
    auto* form = new JiabanSendViewController;
    form->formmain = formmain;
    pointAtSilentServer(form);
    return new ui::NavigationController(form);
}

} // namespace

void registerJiabanSnapshots()
{
    // Registering the storyboard screens here lets a single call set up the snapshots.
    registerJiabanScreens();
    using ui::SnapshotRegistry;
    SnapshotRegistry::add(QStringLiteral("jiaban-pager"), [] { return pagerWithRows(0); });
    // Tab 2 is the list whose rows get "已退回".
    SnapshotRegistry::add(QStringLiteral("jiaban-returned"), [] { return pagerWithRows(2); });
    SnapshotRegistry::add(QStringLiteral("jiaban-form"), [] { return formScreen(QStringLiteral("0")); });
    SnapshotRegistry::add(QStringLiteral("jiaban-form-daily"), [] { return formScreen(QStringLiteral("1")); });
    // One application in detail mode; its span 17:30 to 21:00 matches its 210 minutes, and its
    // long reason makes the reason row grow, as fillDetail lets it.
    SnapshotRegistry::add(QStringLiteral("jiaban-form-detail"), [] {
        auto* form = new JiabanSendViewController;
        form->setFormType(FormType::detail);
        JiabanData record;
        record.frmno = QStringLiteral("JB2026120001");
        record.form = QStringLiteral("frmOverTimeApply");
        record.frmstate = QStringLiteral("签核中");
        record.applyman = QStringLiteral("张三");
        record.reason = QStringLiteral("年底盘点，需要整理仓库并核对全部库存与账面数量，预计延至晚间");
        record.allwork = QStringLiteral("1");
        record.overtimedate = QStringLiteral("2026/12/20");
        record.starttime = QStringLiteral("17:30");
        record.endtime = QStringLiteral("21:00");
        record.totaltime = QStringLiteral("210");
        form->jiabandetailmodel = record;
        pointAtSilentServer(form);
        return new ui::NavigationController(form);
    });
}

} // namespace app
