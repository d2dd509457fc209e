#include "httpserver/TestServer.h"
#include "platform/web/Preparation.h"
#include "platform/web/WebView.h"
#include "support/ScreenProbes.h"

#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <utility>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The engine wants its attributes before the test main makes the QApplication.
const bool s_prepared = (web::prepareBeforeApplication(), true);

// A ceiling for what the engine does, not a goal: started on a busy machine, it can take most
// of a minute over its first page.
constexpr int kEngineMs = 60000;

QByteArray page(const QString& title, const QString& body = {}, const QString& script = {})
{
    QString html = QStringLiteral("<html><head>");
    if (!title.isNull())
        html += QStringLiteral("<title>%1</title>").arg(title);
    html += QStringLiteral("</head><body>%1").arg(body);
    if (!script.isEmpty())
        html += QStringLiteral("<script>setTimeout(function(){%1}, 0);</script>").arg(script);
    html += QStringLiteral("</body></html>");
    return html.toUtf8();
}

class WebViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_prepared);
        ASSERT_TRUE(server.isListening());
        makeView();
    }

    void TearDown() override
    {
        view.reset();
        // The page, and the shared profile with it, go on a later turn of the loop.
        probes::flushEvents();
    }

    void makeView()
    {
        view = std::make_unique<web::WebView>();
        started = finished = 0;
        progress.clear();
        failures.clear();
        view->onStarted = [this] { ++started; };
        view->onProgress = [this](double p) { progress.push_back(p); };
        view->onFinished = [this] { ++finished; };
        view->onFailed = [this](QString error) { failures.push_back(error); };
    }

    void serve(const QString& path, const QByteArray& html)
    {
        server.reply(path, support::TestReply{200, html, {{"Content-Type", "text/html; charset=utf-8"}}});
    }

    bool loadAndWait(const QString& path)
    {
        const int before = finished;
        view->load(server.url(path));
        return QTest::qWaitFor([&] { return finished > before || !failures.empty(); }, kEngineMs)
               && failures.empty();
    }

    bool waitForTitle(const QString& title)
    {
        return QTest::qWaitFor([&] { return view->title() == title; }, kEngineMs);
    }

    support::TestServer server;
    std::unique_ptr<web::WebView> view;
    int started = 0;
    int finished = 0;
    std::vector<double> progress;
    std::vector<QString> failures;
};

// The first test of the binary: its load is the first of the process.
TEST_F(WebViewTest, FirstLoadReturnsAtOnceThenReportsStartProgressTitleAndFinish)
{
    // Already on screen: the page that comes with the first load is shown in it.
    view->resize(320, 480);
    view->show();
    serve("/first", page("First page"));
    // The engine is not started inside load(): the screen around the view is drawn first, and
    // the page comes on a later turn of the loop.
    view->load(server.url("/first"));
    EXPECT_TRUE(view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty());
    EXPECT_TRUE(view->isLoading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished > 0 || !failures.empty(); }, kEngineMs));
    ASSERT_TRUE(failures.empty());
    const QList<QWidget*> shown = view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.front()->isVisible());
    EXPECT_EQ(shown.front()->geometry(), view->rect());

    EXPECT_EQ(finished, 1);
    EXPECT_GE(started, 1);
    ASSERT_FALSE(progress.empty());
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);
    for (double p : progress) {
        EXPECT_GE(p, 0.0);
        EXPECT_LE(p, 1.0);
    }
    EXPECT_EQ(view->title(), "First page");
    EXPECT_EQ(view->url(), server.url("/first"));
    EXPECT_FALSE(view->isLoading());
    EXPECT_FALSE(view->canGoBack());
}

TEST_F(WebViewTest, PageWithoutTitleHasNoTitle)
{
    // The engine would name such a page after its address.
    serve("/untitled", page(QString(), "no title here"));
    ASSERT_TRUE(loadAndWait("/untitled"));
    EXPECT_EQ(view->title(), QString());
}

TEST_F(WebViewTest, GoBackReturnsToThePreviousPage)
{
    // Two loads of ours: the engine skips, on back, an entry that a page script added without
    // a user gesture, so a scripted click would not show back at work.
    serve("/first", page("First"));
    serve("/second", page("Second"));
    ASSERT_TRUE(loadAndWait("/first"));
    EXPECT_FALSE(view->canGoBack());
    ASSERT_TRUE(loadAndWait("/second"));
    EXPECT_TRUE(view->canGoBack());

    const int before = finished;
    view->goBack();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished > before; }, kEngineMs));
    EXPECT_EQ(view->url(), server.url("/first"));
    EXPECT_EQ(view->title(), "First");
    EXPECT_FALSE(view->canGoBack());
    EXPECT_TRUE(failures.empty());
}

// The engine's own end of a stopped load comes later, after a load asked for since as well (a
// user trying again as the failure shows): it is not a second failure, nor the end of that load
// or of its time-out.
TEST_F(WebViewTest, ServerThatNeverAnswersTimesOutOnce)
{
    server.hang("/never");
    serve("/after", page("After"));
    const QString timedOut = QStringLiteral("The request timed out.");
    struct Case {
        const char* name;
        const char* retry;   // loaded as the time-out is reported; none when null
        double retryTimeout;
        std::vector<QString> failures;
        int finished;
    };
    const Case cases[] = {
        {"left alone", nullptr, 0, {timedOut}, 0},
        {"another page asked for at once", "/after", 60, {timedOut}, 1},
        {"the same page asked for at once", "/never", 0.5, {timedOut, timedOut}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeView();
        bool retried = false;
        view->onFailed = [&](QString error) {
            failures.push_back(error);
            if (c.retry && !std::exchange(retried, true))
                view->load(server.url(c.retry), c.retryTimeout);
        };
        view->load(server.url("/never"), 0.5);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return failures.size() >= c.failures.size() && finished >= c.finished && view->isEngineIdle();
        }, kEngineMs)) << QStringList(failures.begin(), failures.end()).join(u',').toStdString() << "; "
                   << finished << " finished";
        EXPECT_EQ(failures, c.failures);
        EXPECT_EQ(finished, c.finished);
        EXPECT_FALSE(view->isLoading());

        // The view stays usable.
        failures.clear();
        ASSERT_TRUE(loadAndWait("/after"));
        EXPECT_EQ(view->title(), "After");
    }
}

TEST_F(WebViewTest, RefusedConnectionFails)
{
    // A port nobody listens on: the engine shows an error page of its own, which is not a
    // finished load of ours.
    quint16 closedPort = 0;
    {
        support::TestServer gone;
        closedPort = gone.port();
    }
    view->load(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !failures.empty() && view->isEngineIdle(); }, kEngineMs));
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_FALSE(failures.front().isEmpty());
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(view->isLoading());
}

// The page writes what the panel answered into its title.
struct PanelCase {
    const char* name;
    const char* script;
    std::function<void(web::WebView&, QStringList& seen)> answer; // empty: callbacks unset
    const char* expectedTitle;
};

class JavaScriptPanelTest : public WebViewTest, public ::testing::WithParamInterface<PanelCase> {};

// Answers arrive on a later turn, as they would from an alert the user taps.
template <typename Done, typename... Args>
void answerLater(Done done, Args... args)
{
    QTimer::singleShot(20, [done, args...] {
        done(args...);
        done(args...); // a second answer is ignored
    });
}

TEST_P(JavaScriptPanelTest, PageSeesTheAnswer)
{
    const PanelCase& c = GetParam();
    QStringList seen;
    if (c.answer)
        c.answer(*view, seen);
    serve("/panel", page("waiting", {}, QString::fromUtf8(c.script)));
    ASSERT_TRUE(loadAndWait("/panel"));
    EXPECT_TRUE(waitForTitle(QString::fromUtf8(c.expectedTitle))) << view->title().toStdString();
    if (c.answer) {
        EXPECT_FALSE(seen.isEmpty());
    }
}

const char* kConfirm = "document.title = confirm('Sure?') ? 'yes' : 'no';";
const char* kPrompt = "var r = prompt('Name?', 'preset');"
                      "document.title = r === null ? 'none' : 'got:' + r;";

INSTANTIATE_TEST_SUITE_P(
    Panels, JavaScriptPanelTest,
    ::testing::Values(
        PanelCase{"AlertDone", "alert('Hello'); document.title = 'after alert';",
                  [](web::WebView& v, QStringList& seen) {
                      v.onAlert = [&seen](QString message, std::function<void()> done) {
                          seen << message;
                          EXPECT_EQ(message, "Hello");
                          answerLater(done);
                      };
                  },
                  "after alert"},
        PanelCase{"ConfirmTrue", kConfirm,
                  [](web::WebView& v, QStringList& seen) {
                      v.onConfirm = [&seen](QString message, std::function<void(bool)> done) {
                          seen << message;
                          EXPECT_EQ(message, "Sure?");
                          answerLater(done, true);
                      };
                  },
                  "yes"},
        PanelCase{"ConfirmFalse", kConfirm,
                  [](web::WebView& v, QStringList& seen) {
                      v.onConfirm = [&seen](QString message, std::function<void(bool)> done) {
                          seen << message;
                          answerLater(done, false);
                      };
                  },
                  "no"},
        PanelCase{"PromptText", kPrompt,
                  [](web::WebView& v, QStringList& seen) {
                      v.onPrompt = [&seen](QString message, QString defaultText,
                                           std::function<void(std::optional<QString>)> done) {
                          seen << message;
                          EXPECT_EQ(message, "Name?");
                          EXPECT_EQ(defaultText, "preset");
                          answerLater(done, std::optional<QString>(QStringLiteral("张三 edited")));
                      };
                  },
                  "got:张三 edited"},
        PanelCase{"PromptNothing", kPrompt,
                  [](web::WebView& v, QStringList& seen) {
                      v.onPrompt = [&seen](QString message, QString,
                                           std::function<void(std::optional<QString>)> done) {
                          seen << message;
                          answerLater(done, std::optional<QString>());
                      };
                  },
                  "none"},
        PanelCase{"AnsweredAtOnce", kConfirm,
                  [](web::WebView& v, QStringList& seen) {
                      v.onConfirm = [&seen](QString message, std::function<void(bool)> done) {
                          seen << message;
                          done(true);
                      };
                  },
                  "yes"},
        PanelCase{"UnsetConfirmIsFalse", kConfirm, {}, "no"},
        PanelCase{"UnsetPromptIsNothing", kPrompt, {}, "none"},
        PanelCase{"UnsetAlertIsAcknowledged", "alert('x'); document.title = 'went on';", {}, "went on"}),
    [](const ::testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

TEST_F(WebViewTest, ViewClosedWhileAPanelWaitsIsHarmless)
{
    std::function<void(bool)> pending;
    view->onConfirm = [&](QString, std::function<void(bool)> done) {
        pending = done;
        // The screen goes away before the user answers.
        QTimer::singleShot(0, [this] { view.reset(); });
    };
    serve("/panel", page("waiting", {}, kConfirm));
    view->load(server.url("/panel"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view; }, kEngineMs));
    probes::flushEvents();   // the panel's wait has ended and the page is gone
    ASSERT_TRUE(pending);
    pending(true); // a late answer finds nothing to answer
    QTest::qWait(50);
}

} // namespace
