/*
 * Sets up the overtime home screen: jiabanPager fills a FormPagerSetup with the titles, a factory
 * for the list screens, the form screen and the form kinds the fill-in sheet offers, and the
 * constructor hands it to FormPagerViewController.
 */
#include "app/jiabandan/JiabanViewController.h"

#include "app/formlist/FormListKey.h"
#include "app/jiabandan/JiabanLists.h"

namespace app {

namespace {

FormPagerSetup jiabanPager()
{
    FormPagerSetup setup;
    setup.title = QStringLiteral("加班单");
    setup.titles = formListTitles(QStringLiteral("加班"));
    // A factory, so each call builds four new list screens, always in this order.
    setup.makeLists = [] {
        return std::vector<ui::ViewController*>{new DaishenpiJBViewController, new YihezhunJBViewController,
                                                new BohuiJBViewController, new MyJBViewController};
    };
    setup.formScreen = kJiabanFormScreen;
    setup.sheetTitle = QStringLiteral("请选择填写表单");
    // Each kind pairs the sheet caption with the formmain value the form screen receives.
    setup.kinds = {{QStringLiteral("加班申请单"), QStringLiteral("0")}, {QStringLiteral("加班日报表"), QStringLiteral("1")}};
    setup.setsFormBackTitle = true;
    return setup;
}

} // namespace

JiabanViewController::JiabanViewController(QObject* parent)
    : FormPagerViewController(jiabanPager(), parent)
{
}

} // namespace app
