/*
 * Overlays a spinner on a view and finds it again by its object name among the view's direct
 * children, so no pointer to it is kept anywhere. The private Hud widget draws twelve spokes on a
 * dark rounded square and moves the bright spoke on by one step per frame of a looping one-second
 * animation. show adds a Hud only when indicator finds none on the view, which keeps at most one
 * per view.
 */
#include "platform/ui/ActivityIndicator.h"

#include <QPainter>
#include <QVariantAnimation>
#include <QWidget>

namespace ui {

namespace {

constexpr const char* kIndicatorName = "ActivityIndicator";
constexpr int kSize = 80;

// Twelve spokes fading round, turning one spoke a frame.
class Hud : public QWidget {
public:
    explicit Hud(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QString::fromLatin1(kIndicatorName));
        resize(kSize, kSize);
        auto* spin = new QVariantAnimation(this);
        spin->setStartValue(0);
        spin->setEndValue(12);
        spin->setDuration(1000);
        spin->setLoopCount(-1);
        connect(spin, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            // The animation runs from 0 to 12 inclusive, so the modulo folds the final 12 back
            // onto 0 before the loop restarts.
            m_step = value.toInt() % 12;
            update();
        });
        spin->start();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 204));
        painter.drawRoundedRect(rect(), 10, 10);
        painter.translate(width() / 2.0, height() / 2.0);
        for (int i = 0; i < 12; ++i) {
            QColor spoke(Qt::white);
            // The alpha follows the spoke's distance behind the step: the spoke at m_step gets
            // 0.25, and the spoke just before it (distance 11) gets the full 1.0.
            spoke.setAlphaF(0.25 + 0.75 * ((i - m_step + 12) % 12) / 11.0);
            painter.setBrush(spoke);
            painter.drawRoundedRect(QRectF(-1.5, -18, 3, 9), 1.5, 1.5);
            painter.rotate(30);
        }
    }

private:
    int m_step = 0;
};

} // namespace

void ActivityIndicator::show(QWidget* view, const QPoint& at)
{
    if (!view || indicator(view))
        return;
    auto* hud = new Hud(view);
    hud->move(at - QPoint(kSize / 2, kSize / 2));
    hud->show();
    hud->raise();
}

void ActivityIndicator::hide(QWidget* view)
{
    if (QWidget* hud = indicator(view)) {
        // Clearing the name first means isShown reports false and show can add a new one at once,
        // before deleteLater has removed this one.
        hud->setObjectName(QString());
        hud->hide();
        hud->deleteLater();
    }
}

bool ActivityIndicator::isShown(const QWidget* view)
{
    return indicator(view) != nullptr;
}

QWidget* ActivityIndicator::indicator(const QWidget* view)
{
    return view ? view->findChild<QWidget*>(QString::fromLatin1(kIndicatorName), Qt::FindDirectChildrenOnly)
                : nullptr;
}

} // namespace ui
