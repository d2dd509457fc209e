#pragma once

#include "platform/web/WebEngine.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

class QWebEngineLoadingInfo;
class QWebEngineView;

namespace web {

class WebPage;

// A page view over Qt's web engine: a WebPage of the shared off-the-record profile shown in a
// QWebEngineView.
class EnginePageView final : public PageView {
public:
    explicit EnginePageView(QWidget* parent);
    ~EnginePageView() override;

    QWidget* widget() override;
    void load(const QUrl& url) override;
    void stop() override;
    void back() override;
    bool canGoBack() const override;
    QString title() const override;
    QUrl url() const override;
    bool isBusy() const override;
    void endEditing(std::function<void(bool ended)> done) override;

private:
    // Whether the engine's view says the page's focus is in something being edited.
    bool isEditing() const;
    void handleLoading(const QWebEngineLoadingInfo& info);
    void navigating();
    void stopDrained(quint64 stop);

    QPointer<QWebEngineView> m_view;
    QPointer<WebPage> m_page;
    QList<QMetaObject::Connection> m_connections;
    // Calls posted to the event queue for this view; they go with it.
    QObject m_queued;

    // The page posts its reports to the event queue as the engine makes them, so those of a
    // stopped navigation may come after the stop, and after a load asked for since.
    quint64 m_stops = 0;
    // Until the call posted with the latest stop comes, every report is of what was stopped.
    bool m_draining = false;
    // The engine was still at the stopped navigation then: its end is still to come.
    bool m_endOwed = false;
    bool m_navigatedSinceStop = false;
    // A start was reported, its end not yet.
    bool m_startReported = false;
};

} // namespace web
