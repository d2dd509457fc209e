#include "platform/plugins/web/EnginePageView.h"

#include "platform/plugins/web/WebPage.h"

#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <utility>

namespace web {

namespace {

// One off-the-record profile for all live pages, made with the first page and deleted after
// the last one: Qt requires every page to be gone before its profile.
QWebEngineProfile* s_sharedProfile = nullptr;
int s_sharedProfileUsers = 0;

QWebEngineProfile* acquireSharedProfile()
{
    if (!s_sharedProfile) {
        s_sharedProfile = new QWebEngineProfile(); // no storage name: off the record
        auto* settings = s_sharedProfile->settings();
        settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
        settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    }
    ++s_sharedProfileUsers;
    return s_sharedProfile;
}

void releaseSharedProfile()
{
    if (--s_sharedProfileUsers == 0) {
        delete s_sharedProfile;
        s_sharedProfile = nullptr;
    }
}

// Finds the element the page's keys go to, through the frames the page can script and open
// shadow roots, and blurs it when it takes typed text; true when it did. Where the focus stops
// at an element whose inside no script may see, that element counts as taking text, for it may
// hold a field being typed into: a frame whose document is another origin's (blurring the frame
// ends the typing in it) and a host whose shadow root is closed. A document's focus shows the
// host of a field in such a root; a host shown with no tabindex cannot hold the focus itself, so
// its inside does; a component is taken as such a host whatever its attributes.
// Elements are told by their local name in the XHTML namespace, which HTML and XHTML documents
// share (tagName is upper case in HTML only).
// Run in a world of its own, so that the page's scripts cannot change what it reads and calls;
// the page still sees the blur, as when a phone's keyboard goes down.
// An element that keeps the focus (a page that focuses it again, a document in design mode)
// still counts as ended: the key never goes on to discard what was typed in it.
constexpr const char* kEndEditingScript = R"JS((function () {
    var typed = ['text', 'search', 'email', 'url', 'tel', 'password', 'number',
                 'date', 'time', 'datetime-local', 'month', 'week'];
    // Besides components (a name with a hyphen), the elements a page may attach a shadow root
    // to; body is left out: it holds the focus when nothing else does.
    var hosts = ['article', 'aside', 'blockquote', 'div', 'footer', 'h1', 'h2', 'h3', 'h4', 'h5',
                 'h6', 'header', 'main', 'nav', 'p', 'section', 'span'];
    function kind(element) {
        return element.namespaceURI === 'http://www.w3.org/1999/xhtml' ? element.localName : '';
    }
    var element = document.activeElement;
    for (;;) {
        if (!element)
            return false;
        if (element.shadowRoot && element.shadowRoot.activeElement) {
            element = element.shadowRoot.activeElement;
            continue;
        }
        if (kind(element) !== 'iframe' && kind(element) !== 'frame')
            break;
        var inner = null;
        try { inner = element.contentDocument; } catch (e) {}
        if (!inner) {
            element.blur();
            return true;
        }
        element = inner.activeElement;
    }
    var name = kind(element);
    var takesText = element.isContentEditable
        || (name === 'textarea' && !element.readOnly && !element.disabled)
        || (name === 'input' && !element.readOnly && !element.disabled
            && typed.indexOf(element.type) >= 0);
    var closedHost = !element.shadowRoot
        && (name.indexOf('-') > 0 || (hosts.indexOf(name) >= 0 && !element.hasAttribute('tabindex')));
    if (!takesText && !closedHost)
        return false;
    element.blur();
    return true;
})())JS";

} // namespace

EnginePageView::EnginePageView(QWidget* parent)
{
    auto* page = new WebPage(acquireSharedProfile());
    QObject::connect(page, &QObject::destroyed, [] { releaseSharedProfile(); });
    m_page = page;

    // The owner's answers, or the defaults while it has none.
    page->onAlert = [this](QString message, std::function<void()> done) {
        if (onAlert)
            onAlert(std::move(message), std::move(done));
        else
            done();
    };
    page->onConfirm = [this](QString message, std::function<void(bool)> done) {
        if (onConfirm)
            onConfirm(std::move(message), std::move(done));
        else
            done(false);
    };
    page->onPrompt = [this](QString message, QString defaultText,
                            std::function<void(std::optional<QString>)> done) {
        if (onPrompt)
            onPrompt(std::move(message), std::move(defaultText), std::move(done));
        else
            done(std::nullopt);
    };
    m_connections << QObject::connect(page, &QWebEnginePage::loadingChanged,
                                      [this](const QWebEngineLoadingInfo& info) { handleLoading(info); });
    m_connections << QObject::connect(page, &QWebEnginePage::loadProgress, [this](int percent) {
        if (!m_draining && onProgress)
            onProgress(percent);
    });

    m_view = new QWebEngineView(parent);
    m_view->setPage(page);
}

EnginePageView::~EnginePageView()
{
    for (const QMetaObject::Connection& connection : std::as_const(m_connections))
        QObject::disconnect(connection);
    if (m_page)
        m_page->dispose();
    delete m_view.data();
}

QWidget* EnginePageView::widget()
{
    return m_view.data();
}

void EnginePageView::load(const QUrl& url)
{
    if (!m_page)
        return;
    navigating();
    m_page->load(url);
}

void EnginePageView::stop()
{
    if (!m_page)
        return;
    m_page->triggerAction(QWebEnginePage::Stop);
    m_startReported = false;
    m_endOwed = false;
    m_navigatedSinceStop = false;
    // Whatever the page has posted by now (a start not yet delivered, the end the stop has
    // just made) is of the stopped navigation; a call posted now comes after all of it, and
    // before anything of a navigation asked for later.
    m_draining = true;
    const quint64 stop = ++m_stops;
    QTimer::singleShot(0, &m_queued, [this, stop] { stopDrained(stop); });
}

void EnginePageView::stopDrained(quint64 stop)
{
    if (stop != m_stops || !m_page)
        return;
    m_draining = false;
    // The engine ends a stopped navigation during the stop; one still under way now, with
    // nothing asked for since, is the stopped one, and its end comes later.
    m_endOwed = m_page->isLoading() && !m_navigatedSinceStop;
}

void EnginePageView::navigating()
{
    m_navigatedSinceStop = true;
    // A navigation asked for while the engine is still at the stopped one takes its place: the
    // engine then reports the end of the new one only.
    if (m_endOwed && m_page->isLoading())
        m_endOwed = false;
}

void EnginePageView::back()
{
    if (!m_page)
        return;
    navigating();
    m_page->triggerAction(QWebEnginePage::Back);
}

bool EnginePageView::canGoBack() const
{
    return m_page && m_page->history()->canGoBack();
}

QString EnginePageView::title() const
{
    return m_page ? m_page->title() : QString();
}

QUrl EnginePageView::url() const
{
    return m_page ? m_page->url() : QUrl();
}

bool EnginePageView::isBusy() const
{
    return m_draining || m_endOwed || m_startReported || (m_page && m_page->isLoading());
}

void EnginePageView::endEditing(std::function<void(bool ended)> done)
{
    if (!m_page)
        return done(false);
    // The answer holds nothing of this view: the engine may give it after the view is gone.
    m_page->runJavaScript(QString::fromLatin1(kEndEditingScript), QWebEngineScript::ApplicationWorld,
                          [done = std::move(done)](const QVariant& ended) { done(ended.toBool()); });
}

void EnginePageView::handleLoading(const QWebEngineLoadingInfo& info)
{
    // A failed load arrives marked as the engine's error page; a start or success of that
    // error page is not a navigation of the page's own.
    if (info.isErrorPage() && info.status() != QWebEngineLoadingInfo::LoadFailedStatus)
        return;
    if (m_draining)
        return;
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        m_endOwed = false;   // the engine has gone on to another navigation
        m_startReported = true;
    } else {
        if (std::exchange(m_endOwed, false))
            return;
        m_startReported = false;
    }
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        if (onStarted)
            onStarted();
        return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        if (onEnded)
            onEnded(LoadEnd::Succeeded, QString());
        return;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        if (onEnded)
            onEnded(LoadEnd::Failed, info.errorString());
        return;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        if (onEnded)
            onEnded(LoadEnd::Stopped, info.errorString());
        return;
    }
}

} // namespace web
