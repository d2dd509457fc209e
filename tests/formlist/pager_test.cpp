/*
 * Tests the form pager's right bar button: its default title and action, what happens when its
 * form screen is not registered, and a custom or absent button. PagerTest::show fills a title, two
 * page titles and two plain pages into whatever setup a test passes, then shows the pager in a
 * stack; tests tap the button and look at the top screen. PagerForm is registered under a screen
 * name so a tap can open it, and it records what the pager passed to it.
 */
#include "support/SignedInScreenTest.h"

#include "app/formlist/FormPagerViewController.h"
#include "app/formlist/FormType.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "app/core/GlobalConstants.h"
#include "platform/ui/Storyboard.h"
#include "support/InputProbes.h"

namespace {

// A form screen that records what the pager handed it.
class PagerForm : public ui::ViewController, public app::FormScreen {
public:
    void setFormType(app::FormType type) override { formType = type; }
    void setFormmain(const QString& kind) override { formmain = kind; }
    // Both are optional so a test can tell a call that never came from one that set a value.
    std::optional<app::FormType> formType;
    std::optional<QString> formmain;
};

class PagerTest : public SignedInScreenTest {
protected:
    app::FormPagerViewController* show(app::FormPagerSetup setup)
    {
        setup.title = QStringLiteral("测试单");
        setup.titles = {QStringLiteral("一"), QStringLiteral("二")};
        setup.makeLists = [] { return std::vector<ui::ViewController*>{new ui::ViewController, new ui::ViewController}; };
        return showInStack(new app::FormPagerViewController(std::move(setup)));
    }
};

TEST_F(PagerTest, ASingleFormKindOpensItsFormAtOnceWithoutAVariant)
{
    app::mainStoryboard().registerScreen(QStringLiteral("PagerForm"), [] { return new PagerForm; });
    app::FormPagerSetup setup;
    setup.formScreen = QStringLiteral("PagerForm");
    auto* pager = show(setup);
    ASSERT_NE(pager->rightBarButton(), nullptr);
    EXPECT_EQ(pager->rightBarButton()->title(), QStringLiteral("填单"));
    EXPECT_EQ(pager->navigationItem().rightItems(), std::vector<QWidget*>{pager->rightBarButton()});
    // With a single form kind the tap opens the registered screen straight away as a new form, and
    // setFormmain is never called.
    probe::tap(pager->rightBarButton());
    probes::flushEvents();
    auto* form = probes::topScreenAs<PagerForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->formType, app::FormType::create);
    EXPECT_FALSE(form->formmain.has_value());
}

TEST_F(PagerTest, WithoutARegisteredFormNothingOpensAndNothingBreaks)
{
    app::FormPagerSetup setup;
    // Nothing is registered under this name, so the tap must leave the pager on top without a
    // crash.
    setup.formScreen = QStringLiteral("NoSuchForm");
    auto* pager = show(setup);
    probe::tap(pager->rightBarButton());
    probes::flushEvents();
    EXPECT_EQ(probes::topScreen(), pager);
}

TEST_F(PagerTest, TheRightButtonTakesItsOwnTitleAndActionOrIsLeftOut)
{
    int taps = 0;
    app::FormPagerSetup setup;
    setup.rightButton = app::PagerButton{QStringLiteral("扫码"), [&taps](app::FormPagerViewController&) { ++taps; }};
    auto* pager = show(setup);
    ASSERT_NE(pager->rightBarButton(), nullptr);
    EXPECT_EQ(pager->rightBarButton()->title(), QStringLiteral("扫码"));
    probe::tap(pager->rightBarButton());
    probes::flushEvents();
    EXPECT_EQ(taps, 1);
    // The custom action runs instead of opening a form, so the pager stays on top.
    EXPECT_EQ(probes::topScreen(), pager);

    app::FormPagerSetup none;
    // Resetting rightButton leaves the bar with no right button and no right items.
    none.rightButton.reset();
    auto* bare = show(none);
    EXPECT_EQ(bare->rightBarButton(), nullptr);
    EXPECT_TRUE(bare->navigationItem().rightItems().empty());
}

} // namespace
