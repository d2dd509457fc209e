#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace web {

// How a navigation of a page view ended.
enum class LoadEnd { Succeeded, Failed, Stopped };

// One page of the web engine module, shown in a widget of its own. The engine's navigations are
// reported as they come; the time-outs, the progress kept and the reporting rules are the
// WebView's. Pages share one off-the-record profile, open no windows and fetch no favicons.
class PageView {
public:
    virtual ~PageView() = default;

    // The page's widget, a child of the parent the view was made with; it goes with the view.
    virtual QWidget* widget() = 0;
    virtual void load(const QUrl& url) = 0;
    // Ends the navigation under way: nothing more of it is reported. The engine's own end of it
    // may still come, at once or much later; it is dropped, and a navigation begun after the
    // stop is reported as usual.
    virtual void stop() = 0;
    virtual void back() = 0;
    // Whether the engine may still have something to say of a navigation: one is under way, a
    // start was reported without its end, or the engine's end of a stopped one has not come.
    virtual bool isBusy() const = 0;
    virtual bool canGoBack() const = 0;
    // The engine's own title: without a <title>, it may be the address.
    virtual QString title() const = 0;
    virtual QUrl url() const = 0;
    // Takes the focus from what is being edited in the page, if anything is (WebView::endEditing):
    // what the engine says is, or an element the program can reach that takes keys of its own
    // (a date, a time, a list); `done` says whether something was. Called on the main thread,
    // once, or never while the page's script does not run.
    virtual void endEditing(std::function<void(bool ended)> done) = 0;

    std::function<void()> onStarted;
    std::function<void(int percent)> onProgress; // 0..100
    // `error` is the engine's text, possibly empty; the engine's own error pages are not
    // reported as navigations.
    std::function<void(LoadEnd end, QString error)> onEnded;

    // The page's JavaScript panels, each set by the owner. The page waits for `done` (called
    // once; later calls are ignored); a page whose owner is gone answers with the defaults.
    std::function<void(QString message, std::function<void()> done)> onAlert;
    std::function<void(QString message, std::function<void(bool)> done)> onConfirm;
    std::function<void(QString message, QString defaultText,
                       std::function<void(std::optional<QString>)> done)> onPrompt;
};

// What the web engine module gives: page views on demand.
class WebEngine {
public:
    virtual ~WebEngine() = default;
    virtual std::unique_ptr<PageView> createPageView(QWidget* parent) = 0;
};

// The module's entry point, "oaWebEngine" in "oa-web.so": the one engine of the process.
using WebEngineEntry = WebEngine*();

} // namespace web
