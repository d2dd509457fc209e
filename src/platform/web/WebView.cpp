#include "platform/web/WebView.h"

#include "platform/foundation/MainQueue.h"
#include "platform/web/WebPage.h"

#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace web {

namespace {

// One off-the-record profile for all live pages, made with the first page and deleted after
// the last one: Qt requires every page to be gone before its profile.
QWebEngineProfile* s_profile = nullptr;
int s_profileUsers = 0;

QWebEngineProfile* acquireProfile()
{
    if (!s_profile) {
        s_profile = new QWebEngineProfile(); // no storage name: off the record
        auto* settings = s_profile->settings();
        settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
        settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    }
    ++s_profileUsers;
    return s_profile;
}

void releaseProfile()
{
    if (--s_profileUsers == 0) {
        delete s_profile;
        s_profile = nullptr;
    }
}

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

} // namespace

WebView::WebView(QWidget* parent)
    : QWidget(parent)
{
    auto* page = new WebPage(acquireProfile());
    connect(page, &QObject::destroyed, [] { releaseProfile(); });
    m_page = page;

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
    connect(page, &QWebEnginePage::loadingChanged, this, &WebView::handleLoading);
    connect(page, &QWebEnginePage::loadProgress, this, &WebView::handleProgress);

    m_view = new QWebEngineView(this);
    m_view->setPage(page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

WebView::~WebView()
{
    cancelTimeout();
    if (m_page) {
        disconnect(m_page, nullptr, this, nullptr);
        m_page->dispose();
    }
}

void WebView::load(const QUrl& url, double timeoutSeconds)
{
    if (!m_page)
        return;
    cancelTimeout();
    m_endReported = false;
    m_loading = true; // the time-out counts from here, even before the engine reports a start
    if (timeoutSeconds > 0) {
        m_timeout = platform::MainQueue::main().scheduleOnce(
            timeoutSeconds, [this] { timeOut(); }, this);
    }
    m_page->load(url);
}

void WebView::goBack()
{
    if (m_page)
        m_page->triggerAction(QWebEnginePage::Back);
}

bool WebView::canGoBack() const
{
    return m_page && m_page->history()->canGoBack();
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

void WebView::handleLoading(const QWebEngineLoadingInfo& info)
{
    // A failed load arrives marked as the engine's error page; a start or success of that
    // error page is not a navigation of the page's own.
    if (info.isErrorPage() && info.status() != QWebEngineLoadingInfo::LoadFailedStatus)
        return;
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        m_loading = true;
        m_endReported = false;
        if (onStarted)
            onStarted();
        return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
    case QWebEngineLoadingInfo::LoadFailedStatus:
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        break;
    }
    cancelTimeout();
    m_loading = false;
    if (m_endReported) {
        m_endReported = false;
        return;
    }
    if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus) {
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
    QString error = info.errorString();
    if (error.isEmpty())
        error = info.status() == QWebEngineLoadingInfo::LoadStoppedStatus
                    ? QStringLiteral("The load was stopped.")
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
    m_endReported = true;
    m_page->triggerAction(QWebEnginePage::Stop);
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
