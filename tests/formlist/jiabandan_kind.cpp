/*
 * Describes the overtime form kind as one FormKindTable for the shared FormListCases suite, which
 * runs its cases with these values. Besides the list path, form screen and titles, it sets a sheet
 * title with two variants, and makeList builds the list for each key with the kind's own cells and
 * row heights.
 */
#include "FormListCases.h"

#include "app/jiabandan/JiabanCells.h"
#include "app/jiabandan/JiabanLists.h"
#include "app/jiabandan/JiabanViewController.h"

namespace formlist {

namespace {

FormKindTable overtimeTable()
{
    FormKindTable table;
    table.name = "Overtime";
    table.listPath = app::kJiabanListPath;
    table.formScreen = app::kJiabanFormScreen;
    table.pagerTitle = QStringLiteral("加班单");
    table.shortName = QStringLiteral("加班");
    table.sheetTitle = QStringLiteral("请选择填写表单");
    // Each variant pairs the label shown in the sheet with its value, "0" or "1".
    table.variants = {{QStringLiteral("加班申请单"), QStringLiteral("0")},
                      {QStringLiteral("加班日报表"), QStringLiteral("1")}};
    // The first list reloads on every appearance; the other three load once when loaded.
    table.refresh = {app::ListRefresh::onEveryAppearance, app::ListRefresh::onceWhenLoaded,
                     app::ListRefresh::onceWhenLoaded, app::ListRefresh::onceWhenLoaded};
    // A failed load clears the rows and shows a toast, where the leave and vehicle tables keep
    // their rows silently.
    table.failure = app::ListFailure::clearsRowsAndToasts;
    table.makePager = [] { return new app::JiabanViewController; };
    table.makeRecordingForm = [] { return new RecordingForm<app::JiabanData>; };
    // Each sample row carries the given number under "frmno", so the suite can tell its rows
    // apart.
    table.row = [](const char* number) {
        return Json{{"frmno", number}, {"applyman", "张三"}, {"frmstate", "已退回"}, {"reason", "盘点"},
                    {"overtimedate", "2026/12/01"}, {"starttime", "17:00"}, {"endtime", "20:30"}};
    };
    table.makeList = [](app::FormListKey key, app::ListRefresh refresh, app::ListFailure failure,
                        app::VoidTargetRead read) -> app::FormListViewController* {
        // The returned key takes JiabanCellBH at 122; all other keys take JiabanCellOther at 92.
        if (key == app::FormListKey::returned)
            return new app::JiabanListViewController(
                app::formListSetup<app::JiabanCellBH>(app::jiabanKind(), key, 122, refresh, failure, read));
        return new app::JiabanListViewController(
            app::formListSetup<app::JiabanCellOther>(app::jiabanKind(), key, 92, refresh, failure, read));
    };
    return table;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Jiaban, FormListCases, ::testing::Values(overtimeTable()), kindName);

} // namespace formlist
