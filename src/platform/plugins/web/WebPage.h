#pragma once

#include <QWebEnginePage>

#include <functional>
#include <memory>
#include <optional>

namespace web {

// The page behind a page view. Qt asks for the JavaScript panels through synchronous virtuals,
// while our answers come from alerts the user taps later; the wait is a local event loop that
// never leaves this class. The page opens no windows of its own.
class WebPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit WebPage(QWebEngineProfile* profile, QObject* parent = nullptr);

    std::function<void(QString message, std::function<void()> done)> onAlert;
    std::function<void(QString message, std::function<void(bool)> done)> onConfirm;
    std::function<void(QString message, QString defaultText,
                       std::function<void(std::optional<QString>)> done)> onPrompt;

    // The owner is going away. A pending panel ends with its default answer; the page is
    // deleted later, once Qt's calls into it have returned.
    void dispose();

protected:
    void javaScriptAlert(const QUrl& origin, const QString& message) override;
    bool javaScriptConfirm(const QUrl& origin, const QString& message) override;
    bool javaScriptPrompt(const QUrl& origin, const QString& message, const QString& defaultValue,
                          QString* result) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    struct Answer;
    void waitFor(const std::shared_ptr<Answer>& answer);

    std::shared_ptr<Answer> m_pending;
    bool m_disposed = false;
};

} // namespace web
