/*
 * Builds the ticket pager from one setup: a title, tab titles from formListTitles, a maker that
 * creates the four ticket lists in tab order, and the form screen opened for new forms.
 */
#include "app/ticket/DingpiaoViewController.h"

#include "app/formlist/FormListKey.h"
#include "app/ticket/DingpiaoLists.h"

namespace app {

namespace {

FormPagerSetup dingpiaoPager()
{
    FormPagerSetup setup;
    setup.title = QStringLiteral("订票核定单");
    setup.titles = formListTitles(QStringLiteral("订票"));
    setup.makeLists = [] {
        // This order fixes the tab positions that the snapshot states and tab numbers rely on.
        return std::vector<ui::ViewController*>{new DaishenpiDPViewController, new YihezhunDPViewController,
                                                new BohuiDPViewController, new MyDPViewController};
    };
    setup.formScreen = kDingpiaoFormScreen;
    setup.setsFormBackTitle = true;
    return setup;
}

} // namespace

DingpiaoViewController::DingpiaoViewController(QObject* parent)
    : FormPagerViewController(dingpiaoPager(), parent)
{
}

} // namespace app
