/*
 * Describes the vehicle form kind as one FormKindTable and hands it to the shared FormListCases
 * suite, which runs its cases with these values. The table gives the kind's list path, form
 * screen, titles, refresh and failure policies, a factory for sample list rows keyed by form
 * number, and makeList, which builds the list for any key with the kind's cells. No sheet title or
 * variants are set for this kind.
 */
#include "FormListCases.h"

#include "app/gongwupaiche/PaicheCells.h"
#include "app/gongwupaiche/PaicheLists.h"
#include "app/gongwupaiche/PaicheSendViewController.h"

namespace formlist {

namespace {

FormKindTable vehicleTable()
{
    FormKindTable table;
    table.name = "Vehicle";
    table.listPath = app::kPaicheListPath;
    table.formScreen = app::kPaicheFormScreen;
    table.pagerTitle = QStringLiteral("公务派车");
    table.shortName = QStringLiteral("派车");
    // All four lists load once when loaded; none reloads on appearance.
    table.refresh = {app::ListRefresh::onceWhenLoaded, app::ListRefresh::onceWhenLoaded,
                     app::ListRefresh::onceWhenLoaded, app::ListRefresh::onceWhenLoaded};
    table.failure = app::ListFailure::keepsRowsSilently;
    table.makePager = [] { return new app::PaicheSendViewController; };
    table.makeRecordingForm = [] { return new RecordingForm<app::PaicheData>; };
    // Each sample row carries the given number under "frmno", so the suite can tell its rows
    // apart.
    table.row = [](const char* number) {
        return Json{{"frmno", number}, {"name2", "张三"}, {"frmstate", "已退回"}, {"reasons", "接待"},
                    {"lyr", "2026/12/01"}, {"s", "08"}, {"f", "00"}};
    };
    table.makeList = [](app::FormListKey key, app::ListRefresh refresh, app::ListFailure failure,
                        app::VoidTargetRead read) -> app::FormListViewController* {
        // Only the returned key gets the taller BohuiViewCell rows at 122; every other key gets
        // YihezhunViewCell at 92.
        if (key == app::FormListKey::returned)
            return new app::PaicheListViewController(
                app::formListSetup<app::BohuiViewCell>(app::paicheKind(), key, 122, refresh, failure, read));
        return new app::PaicheListViewController(
            app::formListSetup<app::YihezhunViewCell>(app::paicheKind(), key, 92, refresh, failure, read));
    };
    return table;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Paiche, FormListCases, ::testing::Values(vehicleTable()), kindName);

} // namespace formlist
