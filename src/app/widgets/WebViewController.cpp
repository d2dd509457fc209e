/*
 * Hosts one web page under the navigation bar with a one-point progress bar over its top edge.
 * viewDidLoad binds the web view's callbacks to this screen and then starts loading. Progress
 * reports show the bar and hide it shortly after completion, while finishing or failing refreshes
 * the left bar items, which become back and close buttons only while the page can go back. The
 * page's JavaScript alert, confirm and prompt are answered through alert sheets, and each calls
 * the page's completion even when the screen is gone or the alert cannot be presented.
 */
#include "app/widgets/WebViewController.h"

#include "app/core/Colors.h"
#include "app/core/Extensions.h"
#include "platform/foundation/Bound.h"
#include "platform/foundation/MainQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Screen.h"
#include "platform/web/WebView.h"

#include <QPainter>
#include <QPixmap>

namespace app {

namespace {

// The back arrow of the left bar item.
QPixmap goBackImage()
{
    // A 24-point transparent square holding a chevron whose tip sits at x 7, mid-height, drawn
    // with a round-capped 2.5-wide stroke.
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors::systemBlue, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({QPointF(15, 4), QPointF(7, 12), QPointF(15, 20)}));
    return pixmap;
}

} // namespace

WebViewController::WebViewController(const QString& url, QObject* parent)
    : ui::ViewController(parent), m_url(url)
{
    // The bottom bar is hidden while this screen is pushed.
    setHidesBottomBarWhenPushed(true);
}

WebViewController::~WebViewController() = default;

void WebViewController::viewDidLoad()
{
    QWidget* root = view();
    m_webView = new web::WebView(root);
    m_progressView = new ui::ProgressView(root);
    m_progressView->setTrackTintColor(colors::white);
    m_progressView->setProgressTintColor(colors::plainGray);
    // A small starting value makes the bar visible before the first progress report arrives.
    m_progressView->setProgress(0.05f);
    // The web view was created first, so the bar is raised to stay drawn above it.
    m_progressView->raise();

    m_webView->onProgress = platform::bound(this, [this](double progress) { progressChanged(progress); });
    m_webView->onFinished = platform::bound(this, [this] { updateNavigationButtons(); });
    // A failed load hides the bar so it does not stay at a partial value.
    m_webView->onFailed = platform::bound(this, [this](const QString&) {
        m_progressView->hide();
        updateNavigationButtons();
    });
    wirePanels();
    layoutPage();

    if (const std::optional<QUrl> address = toURL(m_url))
        m_webView->load(*address, 60);
}

void WebViewController::viewDidLayoutSubviews()
{
    layoutPage();
}

void WebViewController::layoutPage()
{
    if (!m_webView)
        return;
    // The page starts under the status bar plus the navigation bar, or plus a fixed 44 when no
    // navigation controller holds the screen; for example a 20-point status bar and a 44-point bar
    // put the page at y 64.
    const int top = ui::Screen::statusBarHeight()
                    + (navigationController() ? ui::Screen::navigationBarHeight() : 44);
    const int width = view()->width();
    // The page ends at the bottom of the screen, so its last lines can be reached.
    m_webView->setGeometry(0, top, width, qMax(0, view()->height() - top));
    // The one-point bar shares the page's top, overlaying its first line.
    m_progressView->setGeometry(0, top, width, 1);
}

void WebViewController::progressChanged(double progress)
{
    m_progressView->show();
    m_progressView->setProgress(float(progress));
    // At full progress the bar stays visible for 0.3 seconds before hiding; the guarded pointer
    // skips the hide if the bar is gone by then.
    if (progress >= 1.0) {
        QPointer<ui::ProgressView> bar = m_progressView;
        platform::MainQueue::main().runAfter(0.3, [bar] {
            if (bar)
                bar->hide();
        }, this);
    }
}

void WebViewController::updateNavigationButtons()
{
    const bool canGoBack = m_webView && m_webView->canGoBack();
    // The swipe-back rule changes only inside a navigation stack; it is off while the page has
    // history, so a swipe cannot leave the screen while the page can still go back.
    if (navigationController())
        m_interactivePopEnabled = !canGoBack;
    if (canGoBack)
        showBackAndCloseButtons();
    else
        navigationItem().setLeftItems({});
}

void WebViewController::showBackAndCloseButtons()
{
    auto* back = new ui::Button;
    back->setImage(goBackImage());
    back->setTitle(QStringLiteral(" 返回"));
    back->setTitleColor(colors::systemBlue);
    back->addTarget(this, &WebViewController::goBack);
    back->sizeToFit();
    // The negative left and positive right insets shift the arrow and title 8 points toward the
    // left edge.
    back->setContentInsets(QMargins(-8, 0, 8, 0));

    auto* close = new ui::Button;
    close->setTitle(QStringLiteral("关闭"));
    close->setTitleColor(colors::systemBlue);
    close->addTarget(this, &WebViewController::popViewController);
    close->sizeToFit();

    navigationItem().setLeftItems({back, close});
    setBackButton(back);   // Escape goes back in the page first
}

void WebViewController::goBack()
{
    if (m_webView)
        m_webView->goBack();
}

void WebViewController::popViewController()
{
    if (ui::NavigationController* nav = navigationController())
        nav->pop(true);
}

void WebViewController::wirePanels()
{
    QPointer<WebViewController> self(this);
    m_webView->onAlert = [self](QString message, std::function<void()> done) {
        // A page that asks after the screen is gone is still answered at once.
        if (!self)
            return done();
        auto* alert = new ui::AlertController(self->m_webView->title(), message);
        alert->addAction(QStringLiteral("确定"), ui::AlertController::ActionStyle::Cancel, done);
        // If the alert cannot be presented, the page is answered right away.
        if (!self->present(alert, true))
            done();
    };
    m_webView->onConfirm = [self](QString message, std::function<void(bool)> done) {
        if (!self)
            return done(false);
        auto* alert = new ui::AlertController(QString(), message);
        // Confirm answers true for 确定 and false for 取消; failing to present answers false.
        alert->addAction(QStringLiteral("确定"), ui::AlertController::ActionStyle::Default, [done] { done(true); });
        alert->addAction(QStringLiteral("取消"), ui::AlertController::ActionStyle::Default, [done] { done(false); });
        if (!self->present(alert, true))
            done(false);
    };
    m_webView->onPrompt = [self](QString message, QString defaultText,
                                 std::function<void(std::optional<QString>)> done) {
        if (!self)
            return done(std::nullopt);
        auto* alert = new ui::AlertController(message, QString());
        // The text field exists only inside addTextField's callback, so a shared guarded slot
        // carries it to the action; if the field is gone when 完成 is tapped, the prompt answers
        // with no value.
        auto field = std::make_shared<QPointer<ui::AlertTextField>>();
        alert->addTextField([defaultText, field](ui::AlertTextField* f) {
            f->setText(defaultText);
            *field = f;
        });
        alert->addAction(QStringLiteral("完成"), ui::AlertController::ActionStyle::Default, [field, done] {
            if (*field)
                done((*field)->text());
            else
                done(std::nullopt);
        });
        if (!self->present(alert, true))
            done(std::nullopt);
    };
}

} // namespace app
