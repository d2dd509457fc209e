#include "platform/web/WebView.h"

#include "platform/foundation/Background.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/Plugin.h"
#include "platform/ui/Label.h"
#include "platform/ui/Transition.h"
#include "platform/ui/Window.h"
#include "platform/web/Preparation.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>

namespace web {

namespace {

// Without a <title> the engine reports the address (in one of a few spellings) as the title;
// the viewer shows no title then.
bool isAddressTitle(const QString& title, const QUrl& url)
{
    if (title.isEmpty())
        return true;
    const QString full = url.toString();
    const QString bare = url.toString(QUrl::RemoveScheme).mid(2);
    for (const QString& candidate : {full, bare, url.toDisplayString(), url.host()}) {
        if (candidate.isEmpty())
            continue;
        if (title == candidate || title + QLatin1Char('/') == candidate
            || title == candidate + QLatin1Char('/'))
            return true;
    }
    return false;
}

// Started in a process not prepared for it (prepareBeforeApplication), the engine crashes.
bool engineMayStart()
{
    if (enginePrepared())
        return true;
    platform::log::warning(QStringLiteral(
        "web engine not started: the application was made neither with pages drawn in software "
        "nor with shared OpenGL contexts (web::prepareBeforeApplication was not called first)"));
    return false;
}

// The module's entry point once it is loaded; null before, or when it cannot be had.
std::atomic<WebEngineEntry*> s_entry{nullptr};

// Loads the module (its libraries are large: a worker thread does it) and keeps its entry
// point. Whether the engine can be had; why not goes to the log.
bool loadEngineModule()
{
    if (s_entry.load(std::memory_order_acquire))
        return true;
    WebEngineEntry* entry = platform::Plugin::entryAs<WebEngineEntry>(QStringLiteral("web"), "oaWebEngine");
    s_entry.store(entry, std::memory_order_release);
    return entry != nullptr;
}

// The process's web engine, once its module is loaded; the engine itself is made, and started
// with its first page, on the main thread.
WebEngine* loadedEngine()
{
    WebEngineEntry* entry = s_entry.load(std::memory_order_acquire);
    return entry ? entry() : nullptr;
}

} // namespace

WebView::WebView(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Escape while typing in the page puts the typing away before it goes back or closes it.
    ui::Window::setEscapeQuery(this, [this](ui::Window::EscapeAnswer answer) { endEditing(std::move(answer)); });
}

WebView::~WebView()
{
    cancelTimeout();
    // Before the children go: the page view deletes its own widget, and a panel still waiting
    // is answered with its default.
    m_page.reset();
}

QString WebView::unavailableText()
{
    return QStringLiteral("网页组件不可用，请重新安装应用");
}

bool WebView::makePage()
{
    if (m_page)
        return true;
    WebEngine* engine = loadedEngine();
    if (!engine)
        return false;
    m_page = engine->createPageView(this);
    if (!m_page)
        return false;

    m_page->onStarted = [this] {
        m_loading = true;
        if (onStarted)
            onStarted();
    };
    m_page->onProgress = [this](int percent) { handleProgress(percent); };
    m_page->onEnded = [this](LoadEnd end, QString error) { handleEnded(end, error); };
    // Read at the moment a panel opens, so the app may set or change them at any time.
    m_page->onAlert = [this](QString message, std::function<void()> done) {
        if (onAlert)
            onAlert(std::move(message), std::move(done));
        else
            done();
    };
    m_page->onConfirm = [this](QString message, std::function<void(bool)> done) {
        if (onConfirm)
            onConfirm(std::move(message), std::move(done));
        else
            done(false);
    };
    m_page->onPrompt = [this](QString message, QString defaultText,
                              std::function<void(std::optional<QString>)> done) {
        if (onPrompt)
            onPrompt(std::move(message), std::move(defaultText), std::move(done));
        else
            done(std::nullopt);
    };

    delete m_unavailable.data();
    // A child added to a view already on screen is shown only when asked.
    layout()->addWidget(m_page->widget());
    m_page->widget()->show();
    return true;
}

void WebView::showUnavailable()
{
    if (m_unavailable)
        return;
    auto* label = new ui::Label(unavailableText(), this);
    label->setObjectName(QStringLiteral("webUnavailable"));
    label->setAlignment(Qt::AlignCenter);
    label->setNumberOfLines(0);
    label->setTextColor(Qt::darkGray);
    layout()->addWidget(label);
    label->show();
    m_unavailable = label;
}

void WebView::load(const QUrl& url, double timeoutSeconds)
{
    cancelTimeout();
    m_waitingUrl.reset();
    if (!m_page && !engineMayStart())
        return failUnavailable();
    m_loading = true;
    if (m_page || loadedEngine()) {
        startLoading(url, timeoutSeconds);
        return;
    }
    m_waitingUrl = url;
    m_waitingTimeout = timeoutSeconds;
    // On a later turn: a screen being pushed with this view has begun its slide by then.
    platform::MainQueue::main().runAfter(0, [this] { openWaitingPage(); }, this);
}

void WebView::engineLoaded(bool loaded)
{
    m_engineAsked = false;
    if (!m_waitingUrl)
        return;
    if (!loaded) {
        m_waitingUrl.reset();
        failUnavailable();
        return;
    }
    openWaitingPage();
}

void WebView::startLoading(const QUrl& url, double timeoutSeconds)
{
    if (!makePage())
        return failUnavailable();
    // The time-out counts from here, even before the engine reports a start.
    if (timeoutSeconds > 0) {
        m_timeout = platform::MainQueue::main().scheduleOnce(
            timeoutSeconds, [this] { timeOut(); }, this);
    }
    m_page->load(url);
}

// Loading the engine's libraries and starting it hold up the main thread (the libraries take the
// program's loader for a while, even from a worker thread): not while a screen slides, whose
// frames would stop, but once it has come to rest.
void WebView::openWaitingPage()
{
    if (!m_waitingUrl)
        return;
    if (ui::Transition::isPlayingIn(window())) {
        platform::MainQueue::main().runAfter(0.05, [this] { openWaitingPage(); }, this);
        return;
    }
    if (!m_page && !loadedEngine()) {
        if (m_engineAsked)
            return;
        m_engineAsked = true;
        platform::inBackground(this, [] { return loadEngineModule(); },
                               [this](bool loaded) { engineLoaded(loaded); });
        return;
    }
    // The engine starts with the page on this turn; the first navigation, which holds the main
    // thread again, goes on the next.
    if (!m_page) {
        if (!makePage()) {
            m_waitingUrl.reset();
            failUnavailable();
            return;
        }
        platform::MainQueue::main().runAfter(0, [this] { openWaitingPage(); }, this);
        return;
    }
    const QUrl url = *m_waitingUrl;
    m_waitingUrl.reset();
    startLoading(url, m_waitingTimeout);
}

void WebView::failUnavailable()
{
    m_loading = false;
    showUnavailable();
    if (onFailed)
        onFailed(unavailableText());
}

void WebView::goBack()
{
    if (m_page)
        m_page->back();
}

bool WebView::canGoBack() const
{
    return m_page && m_page->canGoBack();
}

QString WebView::title() const
{
    if (!m_page)
        return {};
    const QString title = m_page->title();
    return isAddressTitle(title, m_page->url()) ? QString() : title;
}

QUrl WebView::url() const
{
    return m_page ? m_page->url() : QUrl();
}

bool WebView::isEngineIdle() const
{
    return !m_waitingUrl && (!m_page || !m_page->isBusy());
}

void WebView::endEditing(std::function<void(bool ended)> done)
{
    // No page yet: nothing in it can have been typed.
    if (!m_page)
        return done(false);
    m_page->endEditing(std::move(done));
}

void WebView::handleEnded(LoadEnd end, const QString& engineError)
{
    cancelTimeout();
    m_loading = false;
    if (end == LoadEnd::Succeeded) {
        if (m_progress < 1) {
            QPointer<WebView> self(this);
            handleProgress(100);
            if (!self)
                return;
        }
        if (onFinished)
            onFinished();
        return;
    }
    QString error = engineError;
    if (error.isEmpty())
        error = end == LoadEnd::Stopped ? QStringLiteral("The load was stopped.")
                                        : QStringLiteral("The page could not be loaded.");
    if (onFailed)
        onFailed(error);
}

void WebView::handleProgress(int percent)
{
    m_progress = std::clamp(percent, 0, 100) / 100.0;
    if (onProgress)
        onProgress(m_progress);
}

void WebView::timeOut()
{
    m_timeout.reset();
    if (!m_loading || !m_page)
        return;
    m_loading = false;
    // The page view reports nothing more of the stopped load, however late the engine's own
    // end of it comes.
    m_page->stop();
    if (onFailed)
        onFailed(QStringLiteral("The request timed out."));
}

void WebView::cancelTimeout()
{
    if (m_timeout) {
        m_timeout->invalidate();
        m_timeout.reset();
    }
}

} // namespace web
