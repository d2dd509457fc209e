#include "app/widgets/WebViewController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "support/InputProbes.h"
#include "support/ScreenProbes.h"
#include "support/TestServer.h"
#include "widgets/WidgetsTestSupport.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using app::WebViewController;

namespace {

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
        QTest::qWait(50);
    }
    void serve(const QString& path, const char* html)
    {
        server.reply(path, support::TestReply{200, QByteArray(html), {{"Content-Type", "text/html; charset=utf-8"}}});
    }
    WebViewController* open(const QString& path)
    {
        auto* page = new WebViewController(server.url(path).toString());
        nav->push(page);
        EXPECT_TRUE(QTest::qWaitFor([&] { return page->webView()->progress() >= 1.0 && !page->webView()->isLoading(); }, 15000));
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->progressView()->isHidden(); }, 3000));

    page->webView()->load(server.url("/second"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return leftTitles(page).size() == 2; }, 15000));
    EXPECT_EQ(leftTitles(page), (QStringList{" 返回", "关闭"}));
    EXPECT_FALSE(page->interactivePopEnabled());

    probe::tap(probe::findButton(page->navigationItem().leftBox(), QStringLiteral(" 返回")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return leftTitles(page).isEmpty(); }, 15000));
    EXPECT_TRUE(page->interactivePopEnabled());

    page->webView()->load(server.url("/second"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return leftTitles(page).size() == 2; }, 15000));
    probe::tap(probe::findButton(page->navigationItem().leftBox(), QStringLiteral("关闭")));
    probes::flushEvents();
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}
