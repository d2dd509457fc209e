/*
 * Builds the vehicle pager's setup and hands it to FormPagerViewController: four fresh list
 * screens, titles from formListTitles, and kPaicheFormScreen for the new form, whose back title
 * the pager sets.
 */
#include "app/gongwupaiche/PaicheSendViewController.h"

#include "app/formlist/FormListKey.h"
#include "app/gongwupaiche/PaicheLists.h"

namespace app {

namespace {

FormPagerSetup paichePager()
{
    FormPagerSetup setup;
    setup.title = QStringLiteral("公务派车");
    setup.titles = formListTitles(QStringLiteral("派车"));
    // Called by the pager, so each call creates four new screens.
    setup.makeLists = [] {
        return std::vector<ui::ViewController*>{new DaishenpiViewController, new YihezhunViewController,
                                                new BohuiViewController, new MypaicheViewController};
    };
    setup.formScreen = kPaicheFormScreen;
    setup.setsFormBackTitle = true;
    return setup;
}

} // namespace

PaicheSendViewController::PaicheSendViewController(QObject* parent)
    : FormPagerViewController(paichePager(), parent)
{
}

} // namespace app
