#include "platform/ui/Toast.h"

#include "platform/foundation/MainQueue.h"
#include "platform/ui/Theme.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>

namespace ui {

namespace {

constexpr const char* kToastName = "Toast";
constexpr int kMaxWidthMargin = 40;
constexpr int kFadeMilliseconds = 200;

QStringList& record()
{
    static QStringList messages;
    return messages;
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

    auto* label = new QLabel(message, view);
    label->setObjectName(QString::fromLatin1(kToastName));
    label->setStyleSheet(Theme::toastStyle());
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    const int maxWidth = std::max(80, view->width() - 2 * kMaxWidthMargin);
    const QSize natural = label->sizeHint();
    const int width = std::min(natural.width(), maxWidth);
    const int height = label->hasHeightForWidth() ? label->heightForWidth(width) : natural.height();
    label->setGeometry((view->width() - width) / 2, (view->height() - height) / 2, width, height);
    label->show();
    label->raise();

    QPointer<QLabel> toast(label);
    platform::MainQueue::main().runAfter(s_duration, [toast] {
        if (!toast)
            return;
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

QWidget* Toast::showing(const QWidget* view)
{
    return view ? view->findChild<QWidget*>(QString::fromLatin1(kToastName), Qt::FindDirectChildrenOnly)
                : nullptr;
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
