/*
 * Sets up the trip-extension pager from one FormPagerSetup: its title, tab titles made from one
 * stem, the four list screens, and the form screen it opens, whose back title it also sets.
 */
#include "app/chucaiyanqidan/ChuchaiyanqiViewController.h"

#include "app/chucaiyanqidan/ChuchaiyanqiLists.h"
#include "app/formlist/FormListKey.h"

namespace app {

namespace {

FormPagerSetup chuchaiyanqiPager()
{
    FormPagerSetup setup;
    setup.title = QStringLiteral("出差延期单");
    setup.titles = formListTitles(QStringLiteral("出差延期"));
    // Each call builds a fresh set of the four list controllers.
    setup.makeLists = [] {
        return std::vector<ui::ViewController*>{new DaishenpiCCYQViewController, new YihezhunCCYQViewController,
                                                new BohuiCCYQViewController, new MyCCYQViewController};
    };
    setup.formScreen = kChuchaiyanqiFormScreen;
    setup.setsFormBackTitle = true;
    return setup;
}

} // namespace

ChuchaiyanqiViewController::ChuchaiyanqiViewController(QObject* parent)
    : FormPagerViewController(chuchaiyanqiPager(), parent)
{
}

} // namespace app
