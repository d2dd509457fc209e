/*
 * Builds the FormKindTable for the Attendance kind and instantiates the shared FormListCases suite
 * with it, so every list case runs against this kind's pager, cells and ChuqingData record. Its
 * factories give a fresh pager, a RecordingForm for the pushed form screen, a list reply row for a
 * form number, and single lists with policies a case picks.
 */
#include "FormListCases.h"

#include "app/chuqingdan/ChuqingCells.h"
#include "app/chuqingdan/ChuqingLists.h"
#include "app/chuqingdan/ChuqingSendViewController.h"

namespace formlist {

namespace {

FormKindTable attendanceTable()
{
    FormKindTable table;
    table.name = "Attendance";
    table.listPath = app::kChuqingListPath;
    table.formScreen = app::kChuqingFormScreen;
    table.pagerTitle = QStringLiteral("出勤单");
    table.shortName = QStringLiteral("出勤");
    // Only the first tab reloads on each appearance; after the back-and-forth in the load case tab
    // 0 has loaded twice and tab 1 once.
    table.refresh = {app::ListRefresh::onEveryAppearance, app::ListRefresh::onceWhenLoaded,
                     app::ListRefresh::onceWhenLoaded, app::ListRefresh::onceWhenLoaded};
    table.failure = app::ListFailure::clearsRowsAndToasts;
    table.makePager = [] { return new app::ChuqingSendViewController; };
    table.makeRecordingForm = [] { return new RecordingForm<app::ChuqingData>; };
    // "frmno" is the number the detail case expects back after tapping a row.
    table.row = [](const char* number) {
        return Json{{"frmno", number}, {"applyman", "张三"}, {"frmstate", "已退回"}, {"reason", "盘点"},
                    {"d", "A1"}, {"hours", "8"}, {"overtimedate", "2026/12/19"}, {"starttime", "08:00"},
                    {"endtime", "17:00"}};
    };
    table.makeList = [](app::FormListKey key, app::ListRefresh refresh, app::ListFailure failure,
                        app::VoidTargetRead read) -> app::FormListViewController* {
        // Only the returned key gets the BH cell with 122; every other key gets the Other cell
        // with 92.
        if (key == app::FormListKey::returned)
            return new app::ChuqingListViewController(
                app::formListSetup<app::ChuqingCellBH>(app::chuqingKind(), key, 122, refresh, failure, read));
        return new app::ChuqingListViewController(
            app::formListSetup<app::ChuqingCellOther>(app::chuqingKind(), key, 92, refresh, failure, read));
    };
    return table;
}

} // namespace

// Test names end in Attendance through kindName.
INSTANTIATE_TEST_SUITE_P(Chuqing, FormListCases, ::testing::Values(attendanceTable()), kindName);

} // namespace formlist
