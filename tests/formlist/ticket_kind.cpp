/*
 * Registers the ticket-booking form kind with the shared FormListCases suite. ticketTable fills
 * one FormKindTable with the list path, form screen, pager titles, refresh and failure rules and
 * the factories for pagers, recording forms, sample rows and lists. INSTANTIATE_TEST_SUITE_P then
 * runs every FormListCases test against that table, and kindName names the instance.
 */
#include "FormListCases.h"

#include "app/ticket/DingpiaoCells.h"
#include "app/ticket/DingpiaoLists.h"
#include "app/ticket/DingpiaoViewController.h"

namespace formlist {

namespace {

FormKindTable ticketTable()
{
    FormKindTable table;
    table.name = "Ticket";
    table.listPath = app::kDingpiaoListPath;
    table.formScreen = app::kDingpiaoFormScreen;
    table.pagerTitle = QStringLiteral("订票核定单");
    table.shortName = QStringLiteral("订票");
    // The first entry refreshes on every appearance; the other three refresh only once when
    // loaded.
    table.refresh = {app::ListRefresh::onEveryAppearance, app::ListRefresh::onceWhenLoaded,
                     app::ListRefresh::onceWhenLoaded, app::ListRefresh::onceWhenLoaded};
    table.failure = app::ListFailure::clearsRowsAndToasts;
    table.makePager = [] { return new app::DingpiaoViewController; };
    table.makeRecordingForm = [] { return new RecordingForm<app::DingpiaoData>; };
    // The number passed in becomes frmno and every other field is fixed, so sample rows differ
    // only by their number.
    table.row = [](const char* number) {
        return Json{{"frmno", number}, {"frmstate", "已退回"}, {"reason", "出差"}, {"tpye", "机票"},
                    {"routing", "上海-台北"}, {"begin", "2026/12/20"}, {"end", "2026/12/24"}};
    };
    table.makeList = [](app::FormListKey key, app::ListRefresh refresh, app::ListFailure failure,
                        app::VoidTargetRead read) -> app::FormListViewController* {
        // The returned list alone is built on DingpiaoCellBH with 150. Every other key gets
        // DingpiaoCellOther with 120. Both pass refresh, failure and read through unchanged.
        if (key == app::FormListKey::returned)
            return new app::DingpiaoListViewController(
                app::formListSetup<app::DingpiaoCellBH>(app::dingpiaoKind(), key, 150, refresh, failure, read));
        return new app::DingpiaoListViewController(
            app::formListSetup<app::DingpiaoCellOther>(app::dingpiaoKind(), key, 120, refresh, failure, read));
    };
    return table;
}

} // namespace

// kindName turns the table's name into the instance name.
INSTANTIATE_TEST_SUITE_P(Dingpiao, FormListCases, ::testing::Values(ticketTable()), kindName);

} // namespace formlist
