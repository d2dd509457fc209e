/*
 * Builds the FormKindTable for the Trip kind and instantiates the shared FormListCases suite with
 * it, so every list case runs against this kind's pager, cells and ChuchaiData record. Its
 * factories give a fresh pager, a RecordingForm for the pushed form screen, a list reply row for a
 * form number, and single lists with policies a case picks.
 */
#include "FormListCases.h"

#include "app/chuchaidan/ChuchaiCells.h"
#include "app/chuchaidan/ChuchaiLists.h"
#include "app/chuchaidan/ChuchaiViewController.h"

namespace formlist {

namespace {

FormKindTable tripTable()
{
    FormKindTable table;
    table.name = "Trip";
    table.listPath = app::kChuchaiListPath;
    table.formScreen = app::kChuchaiFormScreen;
    table.pagerTitle = QStringLiteral("出差单");
    table.shortName = QStringLiteral("出差");
    // All four tabs reload on each appearance, so the back-and-forth in the load case gives two
    // loads per tab.
    table.refresh = {app::ListRefresh::onEveryAppearance, app::ListRefresh::onEveryAppearance,
                     app::ListRefresh::onEveryAppearance, app::ListRefresh::onEveryAppearance};
    table.failure = app::ListFailure::clearsRowsAndToasts;
    table.makePager = [] { return new app::ChuchaiViewController; };
    table.makeRecordingForm = [] { return new RecordingForm<app::ChuchaiData>; };
    // "frmno" is the number the detail case checks after tapping a row.
    table.row = [](const char* number) {
        return Json{{"frmno", number},        {"agentname_1", "李四"}, {"frmstate", "已退回"},
                    {"summary_1", "拜访"},    {"place", "上海"},        {"pdate", "2026/12/15"},
                    {"pdate2", "2026/12/17"}, {"days", "3"}};
    };
    table.makeList = [](app::FormListKey key, app::ListRefresh refresh, app::ListFailure failure,
                        app::VoidTargetRead read) -> app::FormListViewController* {
        // Only the returned key gets the BH cell with 150; the other keys share the Other cell
        // with 122.
        if (key == app::FormListKey::returned)
            return new app::ChuchaiListViewController(
                app::formListSetup<app::ChuchaiCellBH>(app::chuchaiKind(), key, 150, refresh, failure, read));
        return new app::ChuchaiListViewController(
            app::formListSetup<app::ChuchaiCellOther>(app::chuchaiKind(), key, 122, refresh, failure, read));
    };
    return table;
}

} // namespace

// Test names read Chuchai/FormListCases.<case>/Trip.
INSTANTIATE_TEST_SUITE_P(Chuchai, FormListCases, ::testing::Values(tripTable()), kindName);

} // namespace formlist
