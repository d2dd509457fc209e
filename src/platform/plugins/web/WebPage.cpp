#include "platform/plugins/web/WebPage.h"

#include <QEventLoop>
#include <QPointer>

namespace web {

// One panel's answer. The `done` functions handed to the app hold it, so a late or repeated
// call finds it already answered and does nothing.
struct WebPage::Answer {
    bool answered = false;
    bool accepted = false;
    std::optional<QString> text;
    QPointer<QEventLoop> loop;

    void finish(bool isAccepted, std::optional<QString> value)
    {
        if (answered)
            return;
        answered = true;
        accepted = isAccepted;
        text = std::move(value);
        if (loop)
            loop->quit();
    }
};

WebPage::WebPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent)
{
}

void WebPage::dispose()
{
    onAlert = nullptr;
    onConfirm = nullptr;
    onPrompt = nullptr;
    m_disposed = true;
    if (!m_pending) {
        // The owner may be going away inside one of this page's own signals; Qt's code still
        // runs on this page after the emit returns.
        deleteLater();
        return;
    }
    // Qt's code is still inside one of the panel hooks below, waiting; the hook deletes the
    // page on its way out.
    m_pending->finish(false, std::nullopt);
}

void WebPage::waitFor(const std::shared_ptr<Answer>& answer)
{
    if (answer->answered)
        return;
    QPointer<WebPage> self(this);
    QEventLoop loop;
    answer->loop = &loop;
    m_pending = answer;
    loop.exec();
    if (!self)
        return;
    m_pending.reset();
    if (m_disposed)
        deleteLater();
}

void WebPage::javaScriptAlert(const QUrl&, const QString& message)
{
    if (m_disposed || !onAlert)
        return;
    auto answer = std::make_shared<Answer>();
    onAlert(message, [answer] { answer->finish(true, std::nullopt); });
    waitFor(answer);
}

bool WebPage::javaScriptConfirm(const QUrl&, const QString& message)
{
    if (m_disposed || !onConfirm)
        return false;
    auto answer = std::make_shared<Answer>();
    onConfirm(message, [answer](bool ok) { answer->finish(ok, std::nullopt); });
    waitFor(answer);
    return answer->accepted;
}

bool WebPage::javaScriptPrompt(const QUrl&, const QString& message, const QString& defaultValue,
                               QString* result)
{
    if (m_disposed || !onPrompt)
        return false;
    auto answer = std::make_shared<Answer>();
    onPrompt(message, defaultValue, [answer](std::optional<QString> text) {
        const bool given = text.has_value();
        answer->finish(given, std::move(text));
    });
    waitFor(answer);
    if (!answer->text)
        return false;
    if (result)
        *result = *answer->text;
    return true;
}

QWebEnginePage* WebPage::createWindow(WebWindowType)
{
    // Links that ask for a new window (target="_blank", window.open) open nothing.
    return nullptr;
}

} // namespace web
