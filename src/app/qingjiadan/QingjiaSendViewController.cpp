/*
 * Configures the shared form pager for leave. It sets the title, the four tab lists in pager order
 * and the form screen that 填单 opens. It also sets the sheet offering 请假单 or 公出单 together with the
 * formmain value each one hands to the form.
 */
#include "app/qingjiadan/QingjiaSendViewController.h"

#include "app/formlist/FormListKey.h"
#include "app/qingjiadan/QingjiaLists.h"

namespace app {

namespace {

FormPagerSetup qingjiaPager()
{
    FormPagerSetup setup;
    setup.title = QStringLiteral("请假单");
    setup.titles = formListTitles(QStringLiteral("请假"));
    setup.makeLists = [] {
        return std::vector<ui::ViewController*>{new DaishenpiQJViewController, new YihezhunQJViewController,
                                                new BohuiQJViewController, new MyQJViewController};
    };
    setup.formScreen = kQingjiaFormScreen;
    setup.sheetTitle = QStringLiteral("请选择填写表单");
    setup.kinds = {{QStringLiteral("请假单"), QStringLiteral("0")}, {QStringLiteral("公出单"), QStringLiteral("1")}};
    return setup;
}

} // namespace

QingjiaSendViewController::QingjiaSendViewController(QObject* parent)
    : FormPagerViewController(qingjiaPager(), parent)
{
}

} // namespace app
