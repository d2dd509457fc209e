/*
 * Registers the attendance screens with the main storyboard by name and adds sample screens for
 * the snapshot tool. Sample pagers fill each list with six made-up rows, then open on a chosen
 * tab. The form samples are pointed at the silent server before they load; the detail sample is
 * given a whole-day record with a long reason.
 */
#include "app/chuqingdan/ChuqingScreens.h"

#include "app/chuqingdan/ChuqingLists.h"
#include "app/chuqingdan/ChuqingSendViewController.h"
#include "app/chuqingdan/ChuqingShenqingViewController.h"
#include "app/core/GlobalConstants.h"
#include "app/core/SilentServer.h"
#include "app/formlist/ListSnapshots.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SnapshotRegistry.h"
#include "platform/ui/Storyboard.h"

namespace app {

void registerChuqingScreens()
{
    // Registered by name; the form screen goes under kChuqingFormScreen, the name the pager's
    // setup opens for "填单" and for a listed row.
    mainStoryboard().registerScreen(QStringLiteral("ChuqingSendViewController"),
                                    [] { return new ChuqingSendViewController; });
    mainStoryboard().registerScreen(kChuqingFormScreen, [] { return new ChuqingShenqingViewController; });
}

namespace {

std::vector<ChuqingData> chuqingSampleRows(const QString& state)
{
    std::vector<ChuqingData> rows;
    // Rows alternate by parity: even rows get one reason, 8 hours and a 17:00 end; odd rows get
    // another reason, 4 hours and a 12:00 end. The index is padded to two digits in the form
    // number, so i = 3 ends it in "03".
    for (int i = 0; i < 6; ++i) {
        ChuqingData row;
        row.applyman = QStringLiteral("张三");
        row.frmstate = state;
        row.frmno = QStringLiteral("CQ20260001%1").arg(i, 2, 10, QLatin1Char('0'));
        row.reason = i % 2 ? QStringLiteral("年终盘点") : QStringLiteral("设备检修");
        row.d = QStringLiteral("A1 常日班");
        row.hours = i % 2 ? QStringLiteral("4") : QStringLiteral("8");
        row.overtimedate = QStringLiteral("2026/12/%1").arg(19 + i);
        row.starttime = QStringLiteral("08:00");
        row.endtime = i % 2 ? QStringLiteral("12:00") : QStringLiteral("17:00");
        row.nextsigner = QStringLiteral("Bob");
        rows.push_back(row);
    }
    return rows;
}

ui::ViewController* chuqingPagerWithRows(int tab)
{
    auto* pager = new ChuqingSendViewController;
    // One state per tab in tab order; the fourth tab ("我的出勤") shows its rows as in sign-off.
    const QStringList states{QStringLiteral("签核中"), QStringLiteral("已核准"), QStringLiteral("已退回"),
                             QStringLiteral("签核中")};
    // A tab that is not an attendance list is skipped by the cast, while the state index still
    // follows the tab position.
    for (size_t i = 0; i < pager->viewControllers().size(); ++i)
        if (auto* list = dynamic_cast<ChuqingListViewController*>(pager->viewControllers()[i]))
            showSampleRows(list, chuqingSampleRows(states[qsizetype(i)]));
    auto* navigation = new ui::NavigationController(pager);
    // Forces the pager's view to load before a tab is selected.
    pager->view();
    pager->selectTab(tab);
    return navigation;
}

} // namespace

void registerChuqingSnapshots()
{
    // The sample pager opens its form screen by name, so the storyboard entries are needed here
    // too.
    registerChuqingScreens();
    using ui::SnapshotRegistry;
    SnapshotRegistry::add(QStringLiteral("chuqing-pager"), [] { return chuqingPagerWithRows(0); });
    SnapshotRegistry::add(QStringLiteral("chuqing-returned"), [] { return chuqingPagerWithRows(2); });
    SnapshotRegistry::add(QStringLiteral("chuqing-form"), [] {
        auto* form = new ChuqingShenqingViewController;
        pointAtSilentServer(form);
        return new ui::NavigationController(form);
    });
    SnapshotRegistry::add(QStringLiteral("chuqing-form-detail"), [] {
        auto* form = new ChuqingShenqingViewController;
        pointAtSilentServer(form);
        // Set before the record and before the view loads, because viewDidLoad reads both the form
        // type and the record.
        form->setFormType(FormType::detail);
        ChuqingData record = chuqingSampleRows(QStringLiteral("签核中")).front();
        // Span code "2" plus a shift time fills the whole shift line; the long reason shows the
        // reason row growing with its text.
        record.selrang = QStringLiteral("2");
        record.dc = QStringLiteral("08:00-17:00");
        record.reason = QStringLiteral("年终盘点需全员到岗，负责仓库的清点与账实核对，并协助完成系统结转");
        form->setDetailRecord(record);
        return new ui::NavigationController(form);
    });
}

} // namespace app
