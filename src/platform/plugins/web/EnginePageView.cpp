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

// Takes the focus from the element of the page being edited: the innermost element on the way
// to it that a script may reach, through the frames whose document it can read (an <iframe>, a
// <frame>, an <object>) and open shadow roots. Where the way stops at an element whose inside no
// script may see (a frame of another origin, the host of a closed shadow root), blurring that
// element takes the focus from its inside too.
// Called with whether the engine says something is being edited (EnginePageView::isEditing):
// only the engine sees into every frame and component. Where it says nothing is, the element
// reached is being edited still when it takes keys that no input method sees: a date, time,
// month, week or number that is not read-only (their keys pick or step the value), a range or
// a colour (which have no read-only state), or a select; it is blurred then, and the answer is
// true. Elements are told by their local name in the XHTML namespace, which HTML and XHTML
// documents share.
// Run in a world of its own, so that the page's scripts cannot change what it reads and calls;
// the page still sees the blur, as when a phone's keyboard goes down.
constexpr const char* kEndEditingScript = R"JS((function (engineSaysEditing) {
    var readOnlyApplies = ['date', 'time', 'datetime-local', 'month', 'week', 'number'];
    var readOnlyIgnored = ['range', 'color'];
    var element = document.activeElement;
    for (;;) {
        if (!element)
            return false;
        if (element.shadowRoot && element.shadowRoot.activeElement) {
            element = element.shadowRoot.activeElement;
            continue;
        }
        var inner = null;
        try { inner = element.contentDocument; } catch (e) {}
        if (!inner || !inner.activeElement)
            break;
        element = inner.activeElement;
    }
    if (!engineSaysEditing) {
        var name = element.namespaceURI === 'http://www.w3.org/1999/xhtml' ? element.localName : '';
        var takesKeys = name === 'select'
            || (name === 'input' && (readOnlyIgnored.indexOf(element.type) >= 0
                                     || (readOnlyApplies.indexOf(element.type) >= 0 && !element.readOnly)));
        if (!takesKeys)
            return false;
    }
    element.blur();
    return true;
}))JS";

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

bool EnginePageView::isEditing() const
{
    // The view hands its focus and keys to the engine's render widget (its focus proxy), which
    // answers the input method for whatever the page's focus is in: enabled for a text input, a
    // text area or an editable element, in any frame, component or kind of document; not for a
    // button, a checkbox, an element that only takes the focus, or a frame clicked outside its
    // field. The view itself answers no input method query. The answer follows the page a frame
    // late: a focus just taken may still read as being edited.
    QWidget* input = m_view ? m_view->focusProxy() : nullptr;
    return input && input->inputMethodQuery(Qt::ImEnabled).toBool();
}

void EnginePageView::endEditing(std::function<void(bool ended)> done)
{
    if (!m_page)
        return done(false);
    // Where the engine says something is being edited, the key is spent once the focus is taken,
    // whatever the page does with it (a page that focuses its field again keeps what was typed
    // all the same); else the page says whether the element it has the focus in takes keys of
    // its own. The answer holds nothing of this view: the engine may give it after the view is
    // gone.
    const bool engineSaysEditing = isEditing();
    const QString script = QStringLiteral("%1(%2)").arg(QLatin1String(kEndEditingScript),
                                                        engineSaysEditing ? QLatin1String("true") : QLatin1String("false"));
    m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                          [engineSaysEditing, done = std::move(done)](const QVariant& blurred) {
                              done(engineSaysEditing || blurred.toBool());
                          });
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
