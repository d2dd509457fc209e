/*
 * Shows a self-removing message label over a view and records every message text. Inside a window
 * the label is the window's child and follows its view through an event filter; outside one it is
 * the view's own child. Toasts are found again by type and object name, so clearing the name drops
 * a replaced or fading toast from showing() and arrange(). After the shared duration a timer fades
 * the label out and deletes it.
 */
#include "platform/ui/Toast.h"

#include "platform/foundation/MainQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Window.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>

namespace ui {

namespace {

constexpr const char* kToastName = "Toast";
constexpr int kMaxWidthMargin = 40;
constexpr int kFadeMilliseconds = 200;
constexpr int kAlertGap = 12;

QStringList& record()
{
    // Messages are appended before any check, so a null view or an empty message is still
    // recorded.
    static QStringList messages;
    return messages;
}

// A toast drawn for a view. In a window it is the window's child, so that it can stand above
// the alerts and sheets shown over the view; it follows the view's showing and going.
class ToastLabel : public QLabel {
public:
    ToastLabel(const QString& message, QWidget* owner, QWidget* host)
        : QLabel(message, host), m_owner(owner)
    {
        // Only a window host needs the filter and the deletion hook. A label parented to the view
        // is hidden and destroyed along with it.
        if (owner != host) {
            owner->installEventFilter(this);
            connect(owner, &QObject::destroyed, this, &QObject::deleteLater);
        }
    }

    QWidget* owner() const { return m_owner; }

    // Centred on the view, then moved clear of the alert box of the window.
    void place()
    {
        QWidget* host = parentWidget();
        if (!m_owner || !host)
            return;
        const QPoint centre = m_owner == host ? host->rect().center()
                                              : m_owner->mapTo(host, m_owner->rect().center());
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(centre);
        const AlertController* alert = nullptr;
        if (auto* window = qobject_cast<Window*>(host))
            alert = window->presentedAlert();
        const QRect box = alert ? alert->boxGeometry() : QRect();
        if (box.isValid() && frame.intersects(box)) {
            // Example: an alert box with bottom 300 and a gap of 12 moves the toast's top to 313.
            // If its bottom then passes the host height less 12, it sits above the box instead,
            // with its bottom held at no less than its height so its top stays inside the host.
            frame.moveTop(box.bottom() + 1 + kAlertGap);
            // No room below: above it.
            if (frame.bottom() > host->height() - kAlertGap)
                frame.moveBottom(std::max(frame.height(), box.top() - 1 - kAlertGap));
        }
        setGeometry(frame);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_owner) {
            switch (event->type()) {
            case QEvent::Hide:
                hide();
                break;
            case QEvent::Show:
                show();
                // Re-stacks and places every toast of the host, this one included. The filter
                // never consumes the owner's events.
                Toast::arrange(parentWidget());
                break;
            case QEvent::Move:
            case QEvent::Resize:
                place();
                break;
            default:
                break;
            }
        }
        return QLabel::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_owner;
};

QList<ToastLabel*> toastsIn(const QWidget* host)
{
    QList<ToastLabel*> toasts;
    if (!host)
        return toasts;
    for (QObject* child : host->children()) {
        // The name check leaves out toasts whose name show() or the fade has cleared.
        if (auto* toast = dynamic_cast<ToastLabel*>(child); toast && toast->objectName() == QLatin1String(kToastName))
            toasts.append(toast);
    }
    return toasts;
}

void stack(ToastLabel* toast)
{
    if (auto* window = qobject_cast<Window*>(toast->parentWidget()))
        window->stackOverlay(toast, toast->owner());
    else
        toast->raise();
    toast->place();
}

} // namespace

void Toast::show(QWidget* view, const QString& message)
{
    record().append(message);
    if (!view || message.isEmpty())
        return;
    if (QWidget* old = showing(view)) {
        old->setObjectName(QString());
        old->hide();
        old->deleteLater();
    }

    Window* window = Window::forWidget(view);
    auto* label = new ToastLabel(message, view, window ? static_cast<QWidget*>(window) : view);
    label->setObjectName(QString::fromLatin1(kToastName));
    label->setStyleSheet(Theme::toastStyle());
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Width is capped at the view's width less 40 on each side, but never under 80: a 300-wide
    // view caps at 220 and a 100-wide one at 80. Word wrap then gives the height for that width.
    const int maxWidth = std::max(80, view->width() - 2 * kMaxWidthMargin);
    const QSize natural = label->sizeHint();
    const int width = std::min(natural.width(), maxWidth);
    const int height = label->hasHeightForWidth() ? label->heightForWidth(width) : natural.height();
    label->resize(width, height);
    stack(label);
    // A toast for a view hidden within its window starts hidden, and the Show filter reveals it
    // later.
    label->setVisible(window == nullptr || view->isVisibleTo(window));

    QPointer<QLabel> toast(label);
    // The QPointer guard skips a label already deleted by a newer toast or by its view's
    // destruction.
    platform::MainQueue::main().runAfter(s_duration, [toast] {
        if (!toast)
            return;
        // The name is cleared first, so a newer toast neither finds nor deletes this one while it
        // fades. The animation is owned by the label, which deletes itself when the fade ends.
        toast->setObjectName(QString());
        auto* effect = new QGraphicsOpacityEffect(toast);
        toast->setGraphicsEffect(effect);
        auto* fade = new QPropertyAnimation(effect, "opacity", toast);
        fade->setDuration(kFadeMilliseconds);
        fade->setStartValue(1.0);
        fade->setEndValue(0.0);
        QObject::connect(fade, &QPropertyAnimation::finished, toast, &QObject::deleteLater);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }, label);
}

void Toast::arrange(QWidget* window)
{
    for (ToastLabel* toast : toastsIn(window))
        stack(toast);
}

QWidget* Toast::showing(const QWidget* view)
{
    if (!view)
        return nullptr;
    Window* window = Window::forWidget(view);
    // A view in a window keeps its toasts on the window, otherwise on itself. A null window gives
    // toastsIn no children.
    for (const QWidget* host : {static_cast<const QWidget*>(window), view}) {
        for (ToastLabel* toast : toastsIn(host)) {
            if (toast->owner() == view)
                return toast;
        }
    }
    return nullptr;
}

QString Toast::lastMessage()
{
    return record().isEmpty() ? QString() : record().last();
}

QStringList Toast::messages()
{
    return record();
}

void Toast::clearRecord()
{
    record().clear();
}

} // namespace ui
