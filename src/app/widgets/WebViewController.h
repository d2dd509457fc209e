#pragma once

#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QString>

#include "platform/ui/ProgressView.h"
#include "platform/web/WebView.h"

namespace app {

// One web page inside the navigation stack, with a thin load-progress bar, its own back and
// close buttons while the page has a history, and the page's JavaScript alert, confirm and
// prompt answered through alerts.
class WebViewController : public ui::ViewController {
    Q_OBJECT
public:
    // The address as a text; one that cannot be made an address loads nothing.
    explicit WebViewController(const QString& url, QObject* parent = nullptr);
    ~WebViewController() override;

    QString url() const { return m_url; }
    web::WebView* webView() const { return m_webView; }
    ui::ProgressView* progressView() const { return m_progressView; }

    void goBack();
    void popViewController();
    void showBackAndCloseButtons();
    void updateNavigationButtons();
    // The rule for a swipe back to the previous screen: only while the page has no history.
    bool interactivePopEnabled() const { return m_interactivePopEnabled; }

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void layoutPage();
    void progressChanged(double progress);
    void wirePanels();

    QString m_url;
    QPointer<web::WebView> m_webView;
    QPointer<ui::ProgressView> m_progressView;
    bool m_interactivePopEnabled = true;
};

} // namespace app
