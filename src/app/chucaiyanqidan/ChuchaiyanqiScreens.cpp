/*
 * Registers the trip-extension screens with the main storyboard under their class names, and adds
 * snapshot builders that show those screens filled with sample data. registerChuchaiyanqiSnapshots
 * calls the screen registration first, so it works on its own. The sample list rows come from
 * ccyqSampleRows, which samplePager uses for a chosen tab. The form snapshots point the form at a
 * silent server and then fill it directly. The picker snapshot hands fixed rows to showSampleRows.
 */
#include "app/chucaiyanqidan/ChuchaiyanqiScreens.h"

#include "app/chucaiyanqidan/ChuchaiyanqiLists.h"
#include "app/chucaiyanqidan/ChuchaiyanqiSendViewController.h"
#include "app/chucaiyanqidan/ChuchaiyanqiViewController.h"
#include "app/chucaiyanqidan/CostcenterccyqViewController.h"
#include "app/core/SilentServer.h"
#include "app/formlist/ListSnapshots.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SnapshotRegistry.h"
#include "platform/ui/Storyboard.h"

namespace app {

void registerChuchaiyanqiScreens()
{
    mainStoryboard().registerScreen(QStringLiteral("ChuchaiyanqiViewController"),
                                    [] { return new ChuchaiyanqiViewController; });
    // The form is registered under kChuchaiyanqiFormScreen, the same name the list kind uses, so
    // tapping a listed row opens this screen.
    mainStoryboard().registerScreen(kChuchaiyanqiFormScreen, [] { return new ChuchaiyanqiSendViewController; });
}

namespace {

std::vector<ChuchaiyanqiData> ccyqSampleRows(const QString& state)
{
    std::vector<ChuchaiyanqiData> rows;
    // There are five rows, and the reason and place alternate with i: an even i gives 深圳 with
    // 设备调试未完成, an odd i gives 苏州 with 客户验收延后.
    for (int i = 0; i < 5; ++i) {
        ChuchaiyanqiData row;
        row.applyno = QStringLiteral("E1001");
        row.frmstate = state;
        // The number is zero-padded to four digits in base 10, so i = 0 gives "CCYQ20260001".
        row.frmno = QStringLiteral("CCYQ2026%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        row.delaydesc = i % 2 ? QStringLiteral("客户验收延后") : QStringLiteral("设备调试未完成");
        row.place = i % 2 ? QStringLiteral("苏州") : QStringLiteral("深圳");
        row.days = QString::number(i + 2);
        row.startdate = QStringLiteral("2026/12/%1").arg(14 + i);
        // The end date moves two days per row while the start moves one. For example, i = 2 runs
        // from 2026/12/16 to 2026/12/20 with days "4".
        row.enddate = QStringLiteral("2026/12/%1").arg(16 + 2 * i);
        row.startTime = row.endTime = QStringLiteral("08:30");
        row.nextsigner = QStringLiteral("Bob");
        rows.push_back(row);
    }
    return rows;
}

ui::ViewController* ccyqPagerWithRows(int tab)
{
    // The row builder is passed as a function of the list state rather than as finished rows.
    return samplePager<ChuchaiyanqiData>(new ChuchaiyanqiViewController, tab, ccyqSampleRows);
}

} // namespace

void registerChuchaiyanqiSnapshots()
{
    registerChuchaiyanqiScreens();
    using ui::SnapshotRegistry;
    // Tab 0 shows the first pager page, and tab 2 below shows the returned list.
    SnapshotRegistry::add(QStringLiteral("chuchaiyanqi-pager"), [] { return ccyqPagerWithRows(0); });
    SnapshotRegistry::add(QStringLiteral("chuchaiyanqi-returned"), [] { return ccyqPagerWithRows(2); });
    SnapshotRegistry::add(QStringLiteral("chuchaiyanqi-form"), [] {
        auto* form = new ChuchaiyanqiSendViewController;
        // This is done before the form is shown, because viewDidLoad starts the supervisor and
        // form-name loads.
        pointAtSilentServer(form);
        // This fills the number, days, place and dates rows in the same way a pick in the
        // previous-trip picker does.
        form->selectPreviousTripOrder(QStringLiteral("CCD20260042"), QStringLiteral("5"), QStringLiteral("深圳"),
                                      QStringLiteral("2026/12/07-2026/12/11"));
        return new ui::NavigationController(form);
    });
    SnapshotRegistry::add(QStringLiteral("chuchaiyanqi-form-detail"), [] {
        auto* form = new ChuchaiyanqiSendViewController;
        pointAtSilentServer(form);
        // Detail mode is set before the record and before the view loads, so viewDidLoad builds
        // the read-only layout and fills it from this record.
        form->setFormType(FormType::detail);
        // The record starts from the first sample row and adds the fields that the detail screen
        // reads but the list rows leave empty.
        ChuchaiyanqiData record = ccyqSampleRows(QStringLiteral("签核中")).front();
        record.delaydesc = QStringLiteral("设备调试未完成，客户要求留守至试产结束，并完成操作人员的培训与交接");
        record.qcnumber = QStringLiteral("CCD20260042");
        record.chucrq = QStringLiteral("2026/12/07-2026/12/11");
        record.chucts = QStringLiteral("5");
        record.totaldays = QStringLiteral("7");
        form->setDetailRecord(record);
        return new ui::NavigationController(form);
    });
    SnapshotRegistry::add(QStringLiteral("chuchaiyanqi-previous-trips"), [] {
        auto* picker = new CostcenterccyqViewController;
        std::vector<costcenterccyqData> rows;
        for (int i = 0; i < 4; ++i) {
            costcenterccyqData order;
            order.ccyqfrmno = QStringLiteral("CCD2026%1").arg(40 + i, 4, 10, QLatin1Char('0'));
            // ccyqzdhlb is the picker's line of number, place and date range. For example, i = 0
            // gives "CCD20260040  深圳  2026/12/01-2026/12/11", because both %1 take the same value.
            order.ccyqzdhlb = order.ccyqfrmno.value() + QStringLiteral("  深圳  2026/12/0%1-2026/12/1%1").arg(i + 1);
            rows.push_back(order);
        }
        showSampleRows(picker, rows);
        return new ui::NavigationController(picker);
    });
}

} // namespace app
