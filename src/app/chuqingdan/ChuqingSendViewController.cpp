/*
 * Builds the attendance home pager: the "出勤单" title, the tab titles from formListTitles, the four
 * attendance lists made anew by the factory, and the form screen it opens, whose back title the
 * pager sets.
 */
#include "app/chuqingdan/ChuqingSendViewController.h"

#include "app/chuqingdan/ChuqingLists.h"
#include "app/formlist/FormListKey.h"

namespace app {

namespace {

FormPagerSetup chuqingPager()
{
    FormPagerSetup setup;
    setup.title = QStringLiteral("出勤单");
    setup.titles = formListTitles(QStringLiteral("出勤"));
    // A factory, so each call makes four new list screens.
    setup.makeLists = [] {
        return std::vector<ui::ViewController*>{new DaishenpiCQViewController, new YihezhunCQViewController,
                                                new BohuiCQViewController, new MyCQViewController};
    };
    setup.formScreen = kChuqingFormScreen;
    setup.setsFormBackTitle = true;
    return setup;
}

} // namespace

ChuqingSendViewController::ChuqingSendViewController(QObject* parent)
    : FormPagerViewController(chuqingPager(), parent)
{
}

} // namespace app
