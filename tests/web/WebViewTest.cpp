#include "httpserver/TestServer.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Transition.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/web/Preparation.h"
#include "platform/web/WebView.h"
#include "support/ScreenProbes.h"

#include <QApplication>
#include <QOpenGLContext>
#include <QPointer>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSGRendererInterface>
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

inline void PrintTo(const QUrl& url, std::ostream* os)
{
    *os << url.toString().toStdString();
}

namespace {

// The engine wants its attributes before the test main makes the QApplication.
const bool s_prepared = (web::prepareBeforeApplication(), true);

// A ceiling for what the engine does, not a goal: started on a busy machine, it can take most
// of a minute over its first page.
constexpr int kEngineMs = 2 * probes::kWaitCeilingMs;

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

// Counts the native windows made for a widget after the first: a widget whose window is
// destroyed and made again gets a new one.
class WindowsMade : public QObject {
public:
    explicit WindowsMade(QWidget* widget) : m_widget(widget) { widget->installEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_widget && event->type() == QEvent::WinIdChange && m_widget->internalWinId())
            ++m_count;
        return false;
    }

private:
    QPointer<QWidget> m_widget;
    int m_count = 0;
};

// Pages are drawn in software: Qt Quick's software renderer paints the engine's frames with
// the view, so the window the view is in needs no OpenGL surface. Drawn through OpenGL, the
// window would have to be composited by the GPU, and on X one shown without that is destroyed
// and made again (it blinks) when a page first opens in it. Run on X (QT_QPA_PLATFORM=xcb), this
// sees both the renderer and the window; offscreen, only what the application was made with.
TEST_F(WebViewTest, PagesAreDrawnInSoftwareAndTheirWindowIsNotMadeAgain)
{
    view->resize(320, 480);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    const WId shown = view->internalWinId();
    WindowsMade made(view.get());
    serve("/drawn", page("Drawn"));
    ASSERT_TRUE(loadAndWait("/drawn"));

    const QList<QQuickWidget*> drawings = view->findChildren<QQuickWidget*>();
    ASSERT_EQ(drawings.size(), 1);
    QQuickWindow* scene = drawings.front()->quickWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return scene->rendererInterface() != nullptr; }, kEngineMs));
    EXPECT_EQ(scene->rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
    // Offscreen, where there is no OpenGL, Qt Quick draws in software either way, and no window
    // is made again: what tells the ways apart there is that the application made no OpenGL
    // context for pages (which costs the program's start the GL driver).
    EXPECT_FALSE(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
    EXPECT_EQ(QOpenGLContext::globalShareContext(), nullptr);
    EXPECT_EQ(made.count(), 0);
    EXPECT_EQ(view->internalWinId(), shown);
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

// A screen showing a web page, as the program's web screen does: its own back button goes back
// in the page while the page has an earlier one; without one, the bar's back button closes it.
// The page's alert and confirm are answered through alerts, the alert's "确定" as its cancel and
// the confirm's two answers both plain.
class WebPageScreen : public ui::ViewController {
public:
    QPointer<web::WebView> webView;
    int finished = 0;
    // Runs once a panel's alert is up, inside the page's wait for its answer.
    std::function<void()> whilePanelShows;

protected:
    void viewDidLoad() override
    {
        webView = new web::WebView(view());
        webView->setGeometry(0, 100, 375, 600);
        auto* back = new ui::Button(view());
        back->setTitle(QStringLiteral("返回"));
        back->setGeometry(0, 50, 80, 40);
        back->addTarget(this, QStringLiteral("back"), [this](ui::Button*) { webView->goBack(); });
        webView->onFinished = [this, back] {
            ++finished;
            setBackButton(webView->canGoBack() ? back : nullptr);
        };
        webView->onAlert = [this](QString message, std::function<void()> done) {
            auto* alert = new ui::AlertController(QString(), message);
            alert->addAction(QStringLiteral("确定"), ui::AlertController::ActionStyle::Cancel, done);
            showPanel(alert);
        };
        webView->onConfirm = [this](QString message, std::function<void(bool)> done) {
            auto* alert = new ui::AlertController(QString(), message);
            alert->addAction(QStringLiteral("确定"), ui::AlertController::ActionStyle::Default, [done] { done(true); });
            alert->addAction(QStringLiteral("取消"), ui::AlertController::ActionStyle::Default, [done] { done(false); });
            showPanel(alert);
        };
    }

private:
    void showPanel(ui::AlertController* alert)
    {
        ASSERT_TRUE(present(alert, false));
        if (whilePanelShows)
            QMetaObject::invokeMethod(this, whilePanelShows, Qt::QueuedConnection);
    }
};

// The page's element "e" (or the field a closed component hands it as `answerField`) writes
// into the title of the top page what it holds, whether it is being edited (the focus of its
// document, and that document the focused one), and the Escape keys the page saw:
// "42|editing|" or "42|left|keydown". A frame of another origin posts it to the top page. It is
// XHTML too: no '&' and no '<' in it.
const char* kReporter = R"(<script>
var escapes = [];
function report() {
    var e = window.answerField || document.getElementById('e');
    var text = e.type === 'checkbox' ? String(e.checked) : 'value' in e ? e.value : e.textContent;
    var editing = e.getRootNode().activeElement === e ? document.hasFocus() : false;
    text += '|' + (editing ? 'editing' : 'left') + '|' + escapes.join(',');
    try { top.document.title = text; } catch (notOurs) { top.postMessage(text, '*'); }
}
['focusin', 'focusout', 'input', 'change'].forEach(function (type) {
    document.addEventListener(type, function () { setTimeout(report, 0); }, true);
});
['keydown', 'keyup'].forEach(function (type) {
    document.addEventListener(type, function (event) {
        if (event.key === 'Escape') {
            escapes.push(type);
            setTimeout(report, 0);
        }
    }, true);
});
// Once the page has been drawn: before that the engine may drop a click.
requestAnimationFrame(function () { requestAnimationFrame(report); });
</script>)";

QByteArray elementPage(const QByteArray& element)
{
    // Some text: the engine holds a new page's input back until it shows something more than blank.
    return QByteArray("<html><head><title>loading</title></head><body style=\"margin:0\">") + element
           + "<p style=\"position:absolute;left:10px;top:60px\">answer here</p>" + kReporter + "</body></html>";
}

// The same page as XHTML, where an element's tagName is in lower case.
QByteArray xhtmlElementPage(const QByteArray& element)
{
    return QByteArray(R"(<html xmlns="http://www.w3.org/1999/xhtml"><head><title>loading</title></head><body style="margin:0">)")
           + element + R"(<p style="position:absolute;left:10px;top:60px">answer here</p>)" + kReporter + "</body></html>";
}

enum class FrameKind { Iframe, Object };

// A page whose frame at 0,0 shows `src`; it takes the report a frame of another origin posts.
QByteArray framePage(const QByteArray& src, FrameKind kind = FrameKind::Iframe)
{
    const char* at = R"(style="position:absolute;left:0;top:0;width:300px;height:100px;border:0")";
    const QByteArray frame = kind == FrameKind::Iframe
        ? "<iframe src=\"" + src + "\" " + at + "></iframe>"
        : "<object type=\"text/html\" data=\"" + src + "\" " + at + "></object>";
    return R"(<html><head><title>loading</title></head><body style="margin:0">)" + frame
           + R"(<script>addEventListener('message', function (m) { document.title = m.data; });</script></body></html>)";
}

class WebEscapeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_prepared);
        ASSERT_TRUE(server.isListening());
        // On a busy machine a page answers late; here it must never be taken for one that hangs.
        ui::Window::setEscapeAnswerWait(probes::kWaitCeilingMs / 1000.0);
        window = std::make_unique<ui::Window>();
        window->makeKeyAndVisible();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window.get());
        nav = new ui::NavigationController(new ui::ViewController);
        window->setRootViewController(nav);
    }
    void TearDown() override
    {
        window.reset();
        probes::flushEvents();
        ui::Window::setEscapeAnswerWait(m_answerWait);
    }
    static void serve(support::TestServer& on, const QString& path, const QByteArray& html,
                      const QByteArray& type = "text/html; charset=utf-8")
    {
        on.reply(path, support::TestReply{200, html, {{"Content-Type", type}}});
    }
    void serve(const QString& path, const QByteArray& html) { serve(server, path, html); }
    bool load(WebPageScreen* screen, const QString& path)
    {
        const int before = screen->finished;
        screen->webView->load(server.url(path));
        return QTest::qWaitFor([&] { return screen->finished > before; }, kEngineMs);
    }
    // The widget of the engine's view that takes the mouse and the keys.
    static QWidget* pageInput(web::WebView* view)
    {
        auto* engineView = view->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        if (!engineView)
            return nullptr;
        return engineView->focusProxy() ? engineView->focusProxy() : engineView;
    }
    static void escape() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }

    support::TestServer server;
    support::TestServer otherOrigin;   // another port: another origin
    std::unique_ptr<ui::Window> window;
    ui::NavigationController* nav = nullptr;

private:
    double m_answerWait = ui::Window::escapeAnswerWait();
};

// Escape while an element of the page is being edited (it takes typed text, or keys that pick,
// step or choose its value: a date, a time, a list) ends the editing: the element loses the
// focus and keeps its value, the screen and the page stay, and the page never sees the key. The
// next Escape, or the first where nothing is being edited, is the screen's back: the page goes
// back to its earlier page, or the screen closes when it has none. While the page shows a list
// or picker of its own, Escape closes that alone.
TEST_F(WebEscapeTest, EscapeEndsTypingInThePageBeforeItGoesBack)
{
    serve("/earlier", page("Earlier"));
    const char* at = R"(style="position:absolute;left:10px;top:10px;width:200px;height:40px")";
    const QByteArray input = QByteArray("<input id=\"e\" ") + at + ">";
    const QByteArray number = QByteArray("<input id=\"e\" type=\"number\" ") + at + ">";
    const QByteArray area = QByteArray("<textarea id=\"e\" ") + at + "></textarea>";
    const QByteArray editable = QByteArray("<div id=\"e\" contenteditable=\"true\" ") + at + "></div>";
    const QByteArray checkbox = QByteArray("<input id=\"e\" type=\"checkbox\" ") + at + ">";
    const QByteArray readOnly = QByteArray("<input id=\"e\" readonly value=\"fixed\" ") + at + ">";
    const QByteArray focusable = QByteArray("<div id=\"e\" tabindex=\"0\" ") + at + ">card</div>";
    const QByteArray date = QByteArray("<input id=\"e\" type=\"date\" value=\"2026-12-25\" ") + at + ">";
    const QByteArray time = QByteArray("<input id=\"e\" type=\"time\" value=\"09:30\" ") + at + ">";
    const QByteArray readOnlyDate = QByteArray("<input id=\"e\" type=\"date\" readonly value=\"2026-12-25\" ") + at + ">";
    const QByteArray select = QByteArray("<select id=\"e\" ") + at
                              + "><option>一</option><option selected>二</option><option>三</option></select>";
    serve("/inner", elementPage(input));
    serve(otherOrigin, "/inner", elementPage(input));
    // A field the page's own script keeps to itself, in a shadow root closed to every script;
    // a host that takes the focus itself is what the document's focus shows, as for a card.
    const auto closedRootIn = [at](const QByteArray& hostAttributes) {
        return "<div id=\"host\" " + hostAttributes + at + "></div>"
               "<script>var root = document.getElementById('host').attachShadow({mode: 'closed'});"
               "root.innerHTML = '<input style=\"width:100%;height:100%;box-sizing:border-box\">';"
               "window.answerField = root.firstChild;</script>";
    };
    const QByteArray closedRoot = closedRootIn("");
    const QByteArray closedFocusableRoot = closedRootIn("tabindex=\"0\" ");
    // A component that takes the focus and has no inside at all.
    const QByteArray focusableComponent = QByteArray("<x-card id=\"e\" tabindex=\"0\" ") + at + ">card</x-card>";
    const QByteArray closedComponent = QByteArray("<script>customElements.define('x-answer', class extends HTMLElement {"
        " constructor() { super(); var root = this.attachShadow({mode: 'closed'});"
        " root.innerHTML = '<textarea style=\"width:100%;height:100%;box-sizing:border-box\"></textarea>';"
        " window.answerField = root.firstChild; } });</script><x-answer ") + at + "></x-answer>";
    // What the program reads and calls, redefined by the page for its own scripts.
    const auto hostile = [](const QByteArray& element) {
        return element + "<script>"
            "Object.defineProperty(Element.prototype, 'localName', {get: function () { return 'div'; }});"
            "Object.defineProperty(Element.prototype, 'tagName', {get: function () { return 'DIV'; }});"
            "Object.defineProperty(HTMLInputElement.prototype, 'readOnly', {get: function () { return true; }});"
            "Object.defineProperty(HTMLInputElement.prototype, 'type', {get: function () { return 'text'; }});"
            "HTMLElement.prototype.blur = function () {};</script>";
    };
    // The page's own list or picker, up over the page: a select's list, opened by the click, or a
    // date's picker, opened by Alt+Down once the date has the focus. It closes with a choice
    // (Return) or with Escape.
    enum class PageList { None, ChosenFromList, ListEscaped, PickerEscaped };
    struct Case {
        const char* name;
        QByteArray html;       // the element "e" at 10,10, 200 by 40, or a frame there holding it
        bool edited;           // the first Escape ends the editing (else it goes back)
        bool earlierPage;
        const char* clicked;   // the report once clicked (and typed into)
        QByteArray type = "text/html; charset=utf-8";
        const char* typed = "42";   // typed once clicked into an element being edited
        PageList list = PageList::None;
    };
    const Case cases[] = {
        {"a text input, no earlier page", elementPage(input), true, false, "42|editing|"},
        {"a number input", elementPage(number), true, false, "42|editing|"},
        {"a text input, an earlier page", elementPage(input), true, true, "42|editing|"},
        {"a text area", elementPage(area), true, true, "42|editing|"},
        {"an editable element", elementPage(editable), true, false, "42|editing|"},
        {"a field in a frame of the page", framePage("/inner"), true, true, "42|editing|"},
        {"a field in a frame of another origin", framePage(otherOrigin.url("/inner").toEncoded()), true, true, "42|editing|"},
        {"a field in a closed shadow root", elementPage(closedRoot), true, true, "42|editing|"},
        {"a field in a closed shadow root of a focusable host", elementPage(closedFocusableRoot), true, true, "42|editing|"},
        {"a field in an object of another origin", framePage(otherOrigin.url("/inner").toEncoded(), FrameKind::Object), true, false,
         "42|editing|"},
        {"a field in a closed component", elementPage(closedComponent), true, false, "42|editing|"},
        {"a field of an XHTML page", xhtmlElementPage(input.chopped(1) + "/>"), true, true, "42|editing|",
         "application/xhtml+xml"},
        {"a field of a page that redefines what scripts see", elementPage(hostile(input)), true, true, "42|editing|"},
        {.name = "a date", .html = elementPage(date), .edited = true, .earlierPage = false,
         .clicked = "2026-12-25|editing|", .typed = ""},
        {.name = "a time", .html = elementPage(time), .edited = true, .earlierPage = true, .clicked = "09:30|editing|",
         .typed = ""},
        {.name = "a date of a page that redefines what scripts see", .html = elementPage(hostile(date)), .edited = true,
         .earlierPage = false, .clicked = "2026-12-25|editing|", .typed = ""},
        {.name = "a select, an answer chosen from its list", .html = elementPage(select), .edited = true,
         .earlierPage = false, .clicked = "二|editing|", .typed = "", .list = PageList::ChosenFromList},
        {.name = "a select with its list open", .html = elementPage(select), .edited = true, .earlierPage = true,
         .clicked = "二|editing|", .typed = "", .list = PageList::ListEscaped},
        {.name = "a date with its picker open", .html = elementPage(date), .edited = true, .earlierPage = false,
         .clicked = "2026-12-25|editing|", .typed = "", .list = PageList::PickerEscaped},
        {"a read-only date", elementPage(readOnlyDate), false, true, "2026-12-25|editing|"},
        {"a checkbox, no earlier page", elementPage(checkbox), false, false, "true|editing|"},
        {"a checkbox, an earlier page", elementPage(checkbox), false, true, "true|editing|"},
        {"a read-only field", elementPage(readOnly), false, true, "fixed|editing|"},
        {"a focusable block of text", elementPage(focusable), false, true, "card|editing|"},
        {"a focusable component with nothing in it", elementPage(focusableComponent), false, false, "card|editing|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serve(server, "/form", c.html, c.type);
        auto* screen = new WebPageScreen;
        QPointer<WebPageScreen> alive(screen);
        nav->push(screen, false);
        if (c.earlierPage) {
            ASSERT_TRUE(load(screen, "/earlier"));
        }
        ASSERT_TRUE(load(screen, "/form"));
        web::WebView* view = screen->webView;
        ASSERT_TRUE(probes::waitUntil([&] { return view->title().contains(QLatin1String("|left|")); }))
            << view->title().toStdString();

        QWidget* pageWidget = pageInput(view);
        ASSERT_NE(pageWidget, nullptr);
        QTest::mouseClick(pageWidget, Qt::LeftButton, {}, QPoint(60, 30));
        ASSERT_TRUE(view->isAncestorOf(QApplication::focusWidget()));
        if (c.edited)
            QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(c.typed));
        ASSERT_TRUE(probes::waitUntil([&] { return view->title() == QString::fromUtf8(c.clicked); }))
            << view->title().toStdString();

        // The engine may hand the key a list closed on back to the view, as one the page did not
        // use, or not, by a race of its own: a list closed by Escape is opened and closed again.
        QString report = QString::fromUtf8(c.clicked);
        QStringList keysSeen;
        const int listRounds = c.list == PageList::None ? 0 : c.list == PageList::ChosenFromList ? 1 : 3;
        for (int round = 0; round < listRounds; ++round) {
            SCOPED_TRACE(round);
            if (c.list == PageList::PickerEscaped)
                QTest::keyClick(window->windowHandle(), Qt::Key_Down, Qt::AltModifier);
            else if (round > 0)
                QTest::mouseClick(pageWidget, Qt::LeftButton, {}, QPoint(60, 30));
            ASSERT_TRUE(probes::waitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
            // As a user's key comes: to the window, which hands it to the list up over it; its
            // release, once the list has gone, to the page, which had the press.
            const Qt::Key key = c.list == PageList::ChosenFromList ? Qt::Key_Return : Qt::Key_Escape;
            QTest::keyPress(window->windowHandle(), key);
            ASSERT_TRUE(probes::waitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
            QTest::keyRelease(window->windowHandle(), key);
            if (key == Qt::Key_Escape)
                keysSeen << QStringLiteral("keyup");
            report = QString::fromUtf8(c.clicked) + keysSeen.join(QLatin1Char(','));
            ASSERT_TRUE(probes::waitUntil([&] {
                return !alive || nav->topViewController() != screen || view->url() != server.url("/form")
                       || view->title() == report;
            })) << view->title().toStdString();
            ASSERT_TRUE(alive && nav->topViewController() == screen) << "the screen closed";
            EXPECT_EQ(view->url(), server.url("/form"));
        }

        if (c.edited) {
            escape();
            const QString left = QString(report).replace(QLatin1String("editing"), QLatin1String("left"));
            ASSERT_TRUE(probes::waitUntil([&] {
                return !alive || view->url() != server.url("/form") || view->title() == left;
            })) << view->title().toStdString();
            ASSERT_TRUE(alive) << "the screen closed";
            EXPECT_EQ(nav->topViewController(), screen);
            EXPECT_EQ(view->url(), server.url("/form"));
            EXPECT_EQ(view->title(), left);
            // The engine says so with its next frame, when the caret goes: a user's next Escape
            // comes after that.
            ASSERT_TRUE(probes::waitUntil([&] { return !pageWidget->inputMethodQuery(Qt::ImEnabled).toBool(); }));
        }

        const int loaded = screen->finished;
        escape();
        if (c.earlierPage) {
            ASSERT_TRUE(probes::waitUntil([&] { return !alive || screen->finished > loaded; }));
            ASSERT_TRUE(alive) << "the screen closed";
            EXPECT_EQ(view->url(), server.url("/earlier"));
            EXPECT_TRUE(probes::waitUntil([&] { return view->title() == QLatin1String("Earlier"); }));
            EXPECT_EQ(nav->topViewController(), screen);
            nav->pop(false);
        } else {
            EXPECT_TRUE(probes::waitUntil([&] { return nav->topViewController() != screen; }));
        }
        // The screen slides out over the next one's place: a click during the slide lands on it.
        ASSERT_TRUE(probes::waitUntil([&] { return !ui::Transition::isPlayingIn(window.get()); }));
        probes::flushEvents();
        ASSERT_EQ(nav->viewControllers().size(), 1u);
    }
}

// A page whose script hangs never answers: the key is given up, and what was typed stays.
TEST_F(WebEscapeTest, EscapeOnAPageThatDoesNotAnswerLeavesNothing)
{
    ui::Window::setEscapeAnswerWait(0.5);
    // The page says what it holds, then its script stops for good.
    const QByteArray hangs = "<script>document.addEventListener('input', function () {"
                             " report(); for (;;) {} });</script>";
    serve("/form", elementPage(QByteArray(R"(<input id="e" style="position:absolute;left:10px;top:10px;width:200px;height:40px">)") + hangs));
    auto* screen = new WebPageScreen;
    nav->push(screen, false);
    ASSERT_TRUE(load(screen, "/form"));
    web::WebView* view = screen->webView;
    ASSERT_TRUE(probes::waitUntil([&] { return view->title() == QLatin1String("|left|"); })) << view->title().toStdString();
    QTest::mouseClick(pageInput(view), Qt::LeftButton, {}, QPoint(60, 30));
    ASSERT_TRUE(view->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4"));
    ASSERT_TRUE(probes::waitUntil([&] { return view->title() == QLatin1String("4|editing|"); })) << view->title().toStdString();

    // The page never answers: the key is given up once the wait runs out, and the screen with
    // what was typed in it stays; so does it for the next Escape.
    for (int press = 0; press < 2; ++press) {
        escape();
        probes::waitUntil([] { return false; }, int(ui::Window::escapeAnswerWait() * 1000) + 500);
        EXPECT_EQ(nav->topViewController(), screen) << "press " << press;
    }
}

// A panel the page raises while its field is being edited comes first: Escape is its cancel, or
// a confirm, which has none, stays up; the page is not asked meanwhile (it waits for the panel),
// and the key does not reach it once the panel is answered. Then Escape ends the typing.
TEST_F(WebEscapeTest, APanelOverThePageTakesEscapeFirst)
{
    struct Case {
        const char* name;
        const char* panel;
        bool escapeAnswers;
    };
    const Case cases[] = {
        {"an alert: Escape is its 确定", "alert('已保存')", true},
        {"a confirm, with no cancel: it stays up", "confirm('提交吗？')", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The panel comes up as the answer is typed.
        serve("/form", elementPage(QByteArray(R"(<input id="e" style="position:absolute;left:10px;top:10px;width:200px;height:40px">)")
                                   + "<script>document.addEventListener('input', function () {"
                                     " if (document.getElementById('e').value === '42')"
                                     " setTimeout(function () { " + c.panel + "; report(); }, 0); });</script>"));
        auto* screen = new WebPageScreen;
        nav->push(screen, false);
        bool panelShown = false;
        bool panelStayed = false;
        screen->whilePanelShows = [&] {
            panelShown = true;
            escape();
            probes::flushEvents();
            panelStayed = probes::presentedAlert() != nullptr;
            if (panelStayed)
                probes::tapAlertAction(QStringLiteral("取消"));
        };
        ASSERT_TRUE(load(screen, "/form"));
        web::WebView* view = screen->webView;
        ASSERT_TRUE(probes::waitUntil([&] { return view->title() == QLatin1String("|left|"); })) << view->title().toStdString();
        QTest::mouseClick(pageInput(view), Qt::LeftButton, {}, QPoint(60, 30));
        ASSERT_TRUE(view->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("42"));
        ASSERT_TRUE(probes::waitUntil([&] { return panelShown && probes::presentedAlert() == nullptr; }));
        EXPECT_EQ(panelStayed, !c.escapeAnswers);
        EXPECT_EQ(nav->topViewController(), screen);

        escape();
        ASSERT_TRUE(probes::waitUntil([&] { return view->title().contains(QLatin1String("|left|")); }))
            << view->title().toStdString();
        EXPECT_EQ(view->title(), QStringLiteral("42|left|"));   // no Escape reached the page
        EXPECT_EQ(nav->topViewController(), screen);
        nav->pop(false);
        probes::flushEvents();
    }
}

} // namespace
