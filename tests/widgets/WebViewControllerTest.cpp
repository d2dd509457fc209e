#include "app/widgets/WebViewController.h"
#include "httpserver/TestServer.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "support/InputProbes.h"
#include "support/ScreenProbes.h"
#include "widgets/WidgetsTestSupport.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using app::WebViewController;

namespace {

// A ceiling for what the web engine does, not a goal: started on a busy machine, it can take
// most of a minute over its first page.
constexpr int kEngineMs = 2 * probes::kWaitCeilingMs;

class WebViewControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        serve("/first", R"(<html><body><a id="next" href="/second">next</a></body></html>)");
        serve("/second", R"(<html><head><title>Second</title></head><body>two</body></html>)");
        window = std::make_unique<ui::Window>();
        window->makeKeyAndVisible();
        nav = new ui::NavigationController(new ui::ViewController);
        window->setRootViewController(nav);
    }
    void TearDown() override
    {
        window.reset();
        // The page, and the shared profile with it, go on a later turn of the loop.
        probes::flushEvents();
    }
    void serve(const QString& path, const char* html)
    {
        server.reply(path, support::TestReply{200, QByteArray(html), {{"Content-Type", "text/html; charset=utf-8"}}});
    }
    WebViewController* open(const QString& path)
    {
        auto* page = new WebViewController(server.url(path).toString());
        nav->push(page);
        EXPECT_TRUE(QTest::qWaitFor([&] { return page->webView()->progress() >= 1.0 && !page->webView()->isLoading(); }, kEngineMs));
        return page;
    }
    QStringList leftTitles(WebViewController* page)
    {
        QStringList titles;
        for (QWidget* item : page->navigationItem().leftItems())
            if (auto* b = qobject_cast<ui::Button*>(item))
                titles << b->currentTitle();
        return titles;
    }

    support::TestServer server;
    std::unique_ptr<ui::Window> window;
    ui::NavigationController* nav = nullptr;
};

} // namespace

TEST_F(WebViewControllerTest, HistoryBringsBackAndCloseButtons)
{
    WebViewController* page = open("/first");
    EXPECT_TRUE(leftTitles(page).isEmpty());
    EXPECT_TRUE(page->interactivePopEnabled());
    // The page sits right under the bars and reaches the bottom of the screen.
    EXPECT_EQ(page->webView()->geometry().bottom() + 1, page->view()->height());
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->progressView()->isHidden(); }, probes::kWaitCeilingMs));

    page->webView()->load(server.url("/second"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return leftTitles(page).size() == 2; }, kEngineMs));
    EXPECT_EQ(leftTitles(page), (QStringList{" 返回", "关闭"}));
    EXPECT_FALSE(page->interactivePopEnabled());

    probe::tap(probe::findButton(page->navigationItem().leftBox(), QStringLiteral(" 返回")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return leftTitles(page).isEmpty(); }, kEngineMs));
    EXPECT_TRUE(page->interactivePopEnabled());

    page->webView()->load(server.url("/second"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return leftTitles(page).size() == 2; }, kEngineMs));
    probe::tap(probe::findButton(page->navigationItem().leftBox(), QStringLiteral("关闭")));
    probes::flushEvents();
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

// Escape on a page with history is its "返回": the page goes back and the screen stays; on the
// first page it leaves the screen.
TEST_F(WebViewControllerTest, EscapeGoesBackInThePageBeforeLeavingIt)
{
    WebViewController* page = open("/first");
    page->webView()->load(server.url("/second"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return leftTitles(page).size() == 2; }, kEngineMs));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return leftTitles(page).isEmpty(); }, kEngineMs));
    EXPECT_EQ(nav->topViewController(), page);
    EXPECT_EQ(page->webView()->url(), server.url("/first"));

    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return nav->viewControllers().size() == 1u; }, probes::kWaitCeilingMs));
}

namespace {

// What the user saw of a panel's alert.
struct SeenAlert {
    bool shown = false;
    QString title;
    QString message;
    QStringList actions;
    QString fieldText;
};

// Answers the next alert from inside the event loop that is running when it comes up. The page
// waits for a panel's answer in a local event loop inside the web engine's call, underneath
// whatever the test was doing (typically waiting for the load), so a test cannot answer after
// its own wait: the answer has to be queued beforehand. With no `action`, `instead` runs.
void answerNextAlert(SeenAlert& seen, const QString& action, const QString& typed = {},
                     std::function<void()> instead = {})
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, &seen, action, typed, instead] {
        ui::AlertController* alert = probes::presentedAlert();
        if (!alert)
            return;
        poll->stop();
        poll->deleteLater();
        seen = SeenAlert{true, probes::alertTitle(), probes::alertMessage(), probes::alertActions(), {}};
        if (!alert->textFields().empty()) {
            seen.fieldText = alert->textFields().front()->text();
            alert->textFields().front()->setText(typed);
        }
        if (action.isEmpty())
            instead();
        else
            EXPECT_TRUE(probes::tapAlertAction(action));
    });
    poll->start();
}

struct PanelCase {
    const char* name;
    const char* script;
    const char* action;
    const char* typed;
    SeenAlert expected;
    const char* pageTitle;
};

const char* kConfirm = "document.title = confirm('确定提交?') ? 'yes' : 'no';";
const char* kPrompt = "var r = prompt('姓名?', 'preset'); document.title = r === null ? 'none' : 'got:' + r;";

class WebViewPanelTest : public WebViewControllerTest, public ::testing::WithParamInterface<PanelCase> {};

} // namespace

TEST_P(WebViewPanelTest, PanelsAreAnsweredThroughAlerts)
{
    const PanelCase& c = GetParam();
    serve("/panel", (QByteArray("<html><body><script>") + c.script + "</script></body></html>").constData());
    SeenAlert seen;
    answerNextAlert(seen, QString::fromUtf8(c.action), QString::fromUtf8(c.typed));
    WebViewController* page = open("/panel");
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->webView()->title() == QString::fromUtf8(c.pageTitle); }, kEngineMs))
        << page->webView()->title().toStdString();
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, c.expected.title);
    EXPECT_EQ(seen.message, c.expected.message);
    EXPECT_EQ(seen.actions, c.expected.actions);
    EXPECT_EQ(seen.fieldText, c.expected.fieldText);
    probes::flushEvents();
    EXPECT_EQ(probes::presentedAlert(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, WebViewPanelTest,
    ::testing::Values(
        PanelCase{"Alert", "alert('保存成功'); document.title = 'after alert';", "确定", "",
                  {true, "", "保存成功", {"确定"}, ""}, "after alert"},
        PanelCase{"ConfirmYes", kConfirm, "确定", "", {true, "", "确定提交?", {"确定", "取消"}, ""}, "yes"},
        PanelCase{"ConfirmNo", kConfirm, "取消", "", {true, "", "确定提交?", {"确定", "取消"}, ""}, "no"},
        PanelCase{"PromptText", kPrompt, "完成", "张三", {true, "姓名?", "", {"完成"}, "preset"}, "got:张三"}),
    [](const ::testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

TEST_F(WebViewControllerTest, ClosingTheScreenUnderAPanelIsHarmless)
{
    serve("/panel", (QByteArray("<html><body><script>") + kConfirm + "</script></body></html>").constData());
    SeenAlert seen;
    answerNextAlert(seen, {}, {}, [this] { nav->pop(true); });
    auto* page = new WebViewController(server.url("/panel").toString());
    QPointer<WebViewController> alive(page);
    nav->push(page);
    ASSERT_TRUE(probes::waitUntil([&] { return seen.shown && !alive; }, kEngineMs));
    // The alert outlives its screen; answering it now reaches no page.
    ASSERT_NE(probes::presentedAlert(), nullptr);
    EXPECT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    probes::flushEvents();
    EXPECT_EQ(probes::presentedAlert(), nullptr);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}
