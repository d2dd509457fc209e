#pragma once

#include "platform/web/WebEngine.h"

#include <QList>
#include <QMetaObject>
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

private:
    void handleLoading(const QWebEngineLoadingInfo& info);

    QPointer<QWebEngineView> m_view;
    QPointer<WebPage> m_page;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace web
