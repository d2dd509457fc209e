#include "FormListCases.h"

#include "app/qingjiadan/QingjiaCells.h"
#include "app/qingjiadan/QingjiaLists.h"
#include "app/qingjiadan/QingjiaSendViewController.h"

namespace formlist {

namespace {

FormKindTable leaveTable()
{
    FormKindTable table;
    table.name = "Leave";
    table.listPath = app::kQingjiaListPath;
    table.formScreen = app::kQingjiaFormScreen;
    table.pagerTitle = QStringLiteral("请假单");
    table.shortName = QStringLiteral("请假");
    table.sheetTitle = QStringLiteral("请选择填写表单");
    table.variants = {{QStringLiteral("请假单"), QStringLiteral("0")}, {QStringLiteral("公出单"), QStringLiteral("1")}};
    table.refresh = {app::ListRefresh::onEveryAppearance, app::ListRefresh::onceWhenLoaded,
                     app::ListRefresh::onceWhenLoaded, app::ListRefresh::onceWhenLoaded};
    table.failure = app::ListFailure::keepsRowsSilently;
    table.makePager = [] { return new app::QingjiaSendViewController; };
    table.makeRecordingForm = [] { return new RecordingForm<app::QingjiaData>; };
    table.row = [](const char* number) {
        return Json{{"frmno", number}, {"agentman", "李四"}, {"frmstate", "已退回"}, {"daysdescription", "看病"},
                    {"fdate", "2026/12/01"}, {"ftime", "08:00"}, {"tdate", "2026/12/01"}, {"ttime", "12:00"}};
    };
    table.makeList = [](app::FormListKey key, app::ListRefresh refresh, app::ListFailure failure,
                        app::VoidTargetRead read) -> app::FormListViewController* {
        if (key == app::FormListKey::returned)
            return new app::QingjiaListViewController(
                app::formListSetup<app::BohuiQJCell>(app::qingjiaKind(), key, 122, refresh, failure, read));
        return new app::QingjiaListViewController(
            app::formListSetup<app::YihezhunQJCell>(app::qingjiaKind(), key, 92, refresh, failure, read));
    };
    return table;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Qingjia, FormListCases, ::testing::Values(leaveTable()), kindName);

} // namespace formlist
