/*
 * Turns a feature identifier into a description of its first screen and opens it: featureScreen
 * looks the identifier up in a fixed table for its name and tab-bar rule, noticeListScreen adds a
 * typed configure step for the notice list, and openFeature instantiates the screen from the main
 * storyboard, falls back to the placeholder when nothing is registered, applies settings and
 * configure, then pushes it. isScreenOfClass guards against a storyboard entry that yields a
 * screen of another class.
 */
#include "app/home/FeatureScreens.h"

#include "app/core/GlobalConstants.h"
#include "app/info/GongaoViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ViewController.h"

#include <QMetaObject>

namespace app {

namespace {

// A table row: storyboard identifier, the feature's display name as UTF-8, and whether the tab bar
// hides while the screen is shown.
struct Known {
    const char* identifier;
    const char* name;
    bool hidesTabBar;
};

// The screens the home page and the workbench open. The notice and questionnaire lists and the
// address book keep the tab bar; everything else hides it.
const Known kFeatures[] = {
    {"GongaoViewController", "公告", false},
    {"QuestionViewController", "问卷调查", false},
    {"ContactViewController", "通讯录", false},
    {"MeetingManagerViewController", "会议管理", true},
    {"ScheduleViewController", "排班表", true},
    {"GzzdViewController", "规章制度", true},
    {"SalaryInfoViewController", "薪资查询", true},
    {"KaoqingViewController", "考勤查询", true},
    {"TrainingViewController", "培训记录", true},
    {"SalaryViewController", "薪资查询", false},
    {"SampleViewController", "取样记录", true},
    {"ZhanbanSendViewController", "栈板管理", true},
    {"QingjiaSendViewController", "请假单", true},
    {"JiabanViewController", "加班单", true},
    {"ChuqingSendViewController", "出勤单", true},
    {"ChuchaiViewController", "出差单", true},
    {"ChuchaiyanqiViewController", "出差延期单", true},
    {"EmployeeTableViewController", "员工资料", true},
    {"PaicheSendViewController", "公务派车", true},
    {"DingpiaoViewController", "订票核定单", true},
    {"QieSongdianViewController", "切送电", true},
};

} // namespace

FeatureScreen featureScreen(const QString& identifier)
{
    // A linear scan of the table; the first identifier that matches wins.
    for (const Known& known : kFeatures) {
        if (identifier == QLatin1String(known.identifier))
            return {identifier, QString::fromUtf8(known.name), known.hidesTabBar, {}, {}};
    }
    // An unknown identifier becomes its own name and hides the tab bar, so it still opens (usually
    // as the placeholder titled with the identifier).
    return {identifier, identifier, true, {}, {}};
}

FeatureScreen noticeListScreen(int flag, const QString& titles)
{
    FeatureScreen screen = featureScreen(QStringLiteral("GongaoViewController"));
    screen.name = titles;
    // Captures flag and titles by value, so the step stays valid after this call returns;
    // qobject_cast makes it do nothing when the opened screen is not a notice list, such as the
    // placeholder.
    screen.configure = [flag, titles](ui::ViewController& opened) {
        if (auto* list = qobject_cast<GongaoViewController*>(&opened))
            list->setNotices(flag, titles);
    };
    return screen;
}

bool isScreenOfClass(const ui::ViewController* screen, const QString& className)
{
    if (!screen)
        return false;
    // Walks the class and each base class; for "app::GongaoViewController" the last colon is at
    // index 4, so mid(5) compares "GongaoViewController", and a name with no colon compares whole
    // (−1 + 1 = 0).
    for (const QMetaObject* meta = screen->metaObject(); meta; meta = meta->superClass()) {
        const QString name = QString::fromLatin1(meta->className());
        const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
        if (name.mid(colon + 1) == className)
            return true;
    }
    return false;
}

ui::ViewController* openFeature(ui::ViewController* from, const FeatureScreen& feature)
{
    ui::NavigationController* navigation = from ? from->navigationController() : nullptr;
    if (!navigation)
        return nullptr;
    ui::Storyboard& storyboard = mainStoryboard();
    ui::ViewController* screen = nullptr;
    if (storyboard.contains(feature.identifier)) {
        screen = storyboard.instantiate(feature.identifier);
        // A registered screen of another class is deleted right away, before any settings or
        // pushes touch it.
        if (screen && !isScreenOfClass(screen, feature.identifier)) {
            delete screen;
            return nullptr;
        }
    } else {
        // Only the placeholder takes the feature's name as title; a registered screen keeps its
        // own.
        screen = storyboard.instantiate(kFeaturePlaceholderIdentifier);
        if (screen)
            screen->setTitle(feature.name);
    }
    if (!screen)
        return nullptr;
    // Settings, then the typed configure step, then the tab-bar rule, all before the push, so the
    // screen has its values when it is shown.
    for (const auto& [key, value] : feature.settings)
        screen->setProperty(key, value);
    if (feature.configure)
        feature.configure(*screen);
    if (feature.hidesTabBar)
        screen->setHidesBottomBarWhenPushed(true);
    navigation->push(screen, true);
    return screen;
}

} // namespace app
