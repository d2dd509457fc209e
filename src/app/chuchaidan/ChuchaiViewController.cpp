/*
 * Builds the business-trip home pager from one setup record: the "出差单" title, the tab titles from
 * formListTitles, the four list screens, and the form screen the pager opens for a new or a listed
 * form.
 */
#include "app/chuchaidan/ChuchaiViewController.h"

#include "app/chuchaidan/ChuchaiLists.h"
#include "app/formlist/FormListKey.h"

namespace app {

namespace {

FormPagerSetup chuchaiPager()
{
    FormPagerSetup setup;
    setup.title = QStringLiteral("出差单");
    setup.titles = formListTitles(QStringLiteral("出差"));
    // A factory rather than a list, so each call yields four newly made list screens.
    setup.makeLists = [] {
        return std::vector<ui::ViewController*>{new DaishenpiCCViewController, new YihezhunCCViewController,
                                                new BohuiCCViewController, new MyCCViewController};
    };
    setup.formScreen = kChuchaiFormScreen;
    setup.setsFormBackTitle = true;
    return setup;
}

} // namespace

ChuchaiViewController::ChuchaiViewController(QObject* parent)
    : FormPagerViewController(chuchaiPager(), parent)
{
}

} // namespace app
