/*
 * Builds the FormKindTable for the TripExtension kind and instantiates the shared FormListCases
 * suite with it, so every list case runs against this kind's pager, cells and record type. The
 * table's factories give the cases a fresh pager, a RecordingForm typed on ChuchaiyanqiData, a
 * list reply row for a given form number, and a single list built with whatever policies a case
 * chooses.
 */
#include "FormListCases.h"

#include "app/chucaiyanqidan/ChuchaiyanqiCells.h"
#include "app/chucaiyanqidan/ChuchaiyanqiLists.h"
#include "app/chucaiyanqidan/ChuchaiyanqiViewController.h"

namespace formlist {

namespace {

FormKindTable tripExtensionTable()
{
    FormKindTable table;
    table.name = "TripExtension";
    table.listPath = app::kChuchaiyanqiListPath;
    table.formScreen = app::kChuchaiyanqiFormScreen;
    table.pagerTitle = QStringLiteral("出差延期单");
    table.shortName = QStringLiteral("出差延期");
    // Every tab reloads on each appearance, so in the load case switching back and forth makes
    // tabs 0 and 1 each load twice.
    table.refresh = {app::ListRefresh::onEveryAppearance, app::ListRefresh::onEveryAppearance,
                     app::ListRefresh::onEveryAppearance, app::ListRefresh::onEveryAppearance};
    // A failed load empties the table and shows a toast.
    table.failure = app::ListFailure::clearsRowsAndToasts;
    table.makePager = [] { return new app::ChuchaiyanqiViewController; };
    table.makeRecordingForm = [] { return new RecordingForm<app::ChuchaiyanqiData>; };
    // The keys are those this kind's list reply carries; "frmno" is the form number the detail
    // case reads back.
    table.row = [](const char* number) {
        return Json{{"frmno", number},       {"applyno", "E001"},    {"frmstate", "已退回"}, {"delaydesc", "调试"},
                    {"place", "深圳"},       {"days", "2"},          {"date_1", "2026/12/14"}, {"fromtime_1", "08:30"},
                    {"date_2", "2026/12/15"}, {"endtime_1", "17:30"}};
    };
    table.makeList = [](app::FormListKey key, app::ListRefresh refresh, app::ListFailure failure,
                        app::VoidTargetRead read) -> app::FormListViewController* {
        // Only the returned list gets the BH cell and 150; every other key gets the Other cell and
        // 122.
        if (key == app::FormListKey::returned)
            return new app::ChuchaiyanqiListViewController(app::formListSetup<app::ChuchaiyanqiCellBH>(
                app::chuchaiyanqiKind(), key, 150, refresh, failure, read));
        return new app::ChuchaiyanqiListViewController(app::formListSetup<app::ChuchaiyanqiCellOther>(
            app::chuchaiyanqiKind(), key, 122, refresh, failure, read));
    };
    return table;
}

} // namespace

// The test names get the Chuchaiyanqi prefix and, through kindName, the table name TripExtension.
INSTANTIATE_TEST_SUITE_P(Chuchaiyanqi, FormListCases, ::testing::Values(tripExtensionTable()), kindName);

} // namespace formlist
