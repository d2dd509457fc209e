#pragma once

#include "platform/web/WebEngine.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace platform {
class Timer;
}

namespace ui {
class Label;
}

namespace web {

// A web page in a widget. Pages share one off-the-record profile (nothing is written to disk),
// open no windows and fetch no favicons. The web engine is a module of its own, loaded with the
// first load() of the process; before that nothing of it is in memory. That first load() returns
// at once: once no screen transition plays in the window (the screen showing the view has been
// drawn and has slid in), the module is loaded on a worker thread, and then the engine is started
// with the page on the main thread, and the page loaded on the turn after. Without the module, or in a program that did
// not call prepareBeforeApplication, the view shows that the web component is unavailable and
// reports it through onFailed (once the module was looked for, when it is missing).
class WebView : public QWidget {
    Q_OBJECT
public:
    explicit WebView(QWidget* parent = nullptr);
    ~WebView() override;

    // What the view shows, and reports through onFailed, when the web engine cannot be loaded.
    static QString unavailableText();

    // A load still unfinished after `timeoutSeconds` (counted from when the engine takes it) is
    // stopped and reported through onFailed, once: nothing more of it is reported.
    void load(const QUrl& url, double timeoutSeconds = 60);
    void goBack();
    bool canGoBack() const;
    QString title() const;
    QUrl url() const;
    double progress() const { return m_progress; }
    // False as soon as a load ends, a stopped one included.
    bool isLoading() const { return m_loading; }
    // Whether the engine has said its last word of every load: none is under way, and the
    // engine's own end of a stopped load (which is not reported) has come.
    bool isEngineIdle() const;

    // Ends the editing in the page, when its focus is in something being edited: what the engine
    // says is (a text input, a text area or an editable element, in any frame, component or kind
    // of document), or an element the program can reach that takes keys without an input method
    // (a date, time, month, week or number that is not read-only, a range, a colour, a select);
    // not a checkbox, radio, button or an element that only takes the focus. The innermost
    // element on the way to it that the program can reach loses the focus, and the page keeps
    // what was typed or picked, as when a phone's keyboard goes down. `done` says whether
    // something was being edited: at once while there is no page yet; else from the page's own
    // process, later, or never while its script hangs.
    // Escape pressed while the view holds the keyboard focus asks this first (ui::Window).
    void endEditing(std::function<void(bool ended)> done);

    std::function<void()> onStarted;
    std::function<void(double progress)> onProgress; // 0..1
    std::function<void()> onFinished;
    std::function<void(QString error)> onFailed;

    // The page's JavaScript panels. Each `done` answers the page once; later calls are
    // ignored. Unset, alert is acknowledged, confirm answers false and prompt answers nothing.
    std::function<void(QString message, std::function<void()> done)> onAlert;
    std::function<void(QString message, std::function<void(bool)> done)> onConfirm;
    std::function<void(QString message, QString defaultText,
                       std::function<void(std::optional<QString>)> done)> onPrompt;

private:
    bool makePage();
    void engineLoaded(bool loaded);
    void openWaitingPage();
    void startLoading(const QUrl& url, double timeoutSeconds);
    void failUnavailable();
    void showUnavailable();
    void handleEnded(LoadEnd end, const QString& error);
    void handleProgress(int percent);
    void timeOut();
    void cancelTimeout();

    std::unique_ptr<PageView> m_page;
    // The address of a load() made while the engine module was still being loaded.
    std::optional<QUrl> m_waitingUrl;
    double m_waitingTimeout = 0;
    bool m_engineAsked = false;
    QPointer<ui::Label> m_unavailable;
    std::shared_ptr<platform::Timer> m_timeout;
    double m_progress = 0;
    bool m_loading = false;
};

} // namespace web
