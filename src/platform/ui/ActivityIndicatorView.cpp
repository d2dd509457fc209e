/*
 * Draws an inline spinner of twelve round-capped spokes. Their brightness trails a lead spoke,
 * which moves every 80 ms on a timer the widget owns. startAnimating and stopAnimating switch that
 * timer, and with hidesWhenStopped they also switch visibility. A stopped spinner that stays
 * visible draws every spoke at a flat 30% alpha. The style picks the size hint and the default
 * colour, and setColor overrides the colour until the next setStyle.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include <QPainter>
#include <QTimerEvent>

#include <cmath>

namespace ui {

namespace {

constexpr int kSpokes = 12;
constexpr int kStepMilliseconds = 80;

QColor defaultColor(ActivityIndicatorView::Style style)
{
    return style == ActivityIndicatorView::Style::White ? QColor(Qt::white) : QColor(142, 142, 147);
}

} // namespace

ActivityIndicatorView::ActivityIndicatorView(Style style, QWidget* parent)
    : QWidget(parent)
    , m_style(style)
    , m_color(defaultColor(style))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(sizeHint());
    // Starts hidden because m_hidesWhenStopped defaults to true and the spinner is not yet
    // animating.
    setVisible(false);
}

QSize ActivityIndicatorView::sizeHint() const
{
    return m_style == Style::Large ? QSize(37, 37) : QSize(20, 20);
}

void ActivityIndicatorView::startAnimating()
{
    if (m_animating)
        return;
    m_animating = true;
    // The spinner's own drawing clock: frames only, nothing the app waits on.
    m_timer.start(kStepMilliseconds, this);
    show();
    update();
}

void ActivityIndicatorView::stopAnimating()
{
    if (!m_animating)
        return;
    m_animating = false;
    m_timer.stop();
    if (m_hidesWhenStopped)
        hide();
    update();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides)
{
    m_hidesWhenStopped = hides;
    // While animating, visibility is left as it is, and the flag only takes effect at the next
    // stop.
    if (!m_animating)
        setVisible(!hides);
}

void ActivityIndicatorView::setStyle(Style style)
{
    m_style = style;
    m_color = defaultColor(style);
    updateGeometry();
    update();
}

void ActivityIndicatorView::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void ActivityIndicatorView::timerEvent(QTimerEvent* event)
{
    // Timer events that do not come from the spinner's own timer go to the base handler.
    if (event->timerId() != m_timer.timerId())
        return QWidget::timerEvent(event);
    m_step = (m_step + 1) % kSpokes;
    update();
}

void ActivityIndicatorView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height());
    const qreal outer = side / 2;
    const qreal inner = outer * 0.45;
    const qreal thickness = std::max<qreal>(2, side / 10);
    painter.translate(width() / 2.0, height() / 2.0);
    for (int i = 0; i < kSpokes; ++i) {
        QColor color = m_color;
        // Age 0 is the lead spoke. For example, m_step 3 and i 1 give age 2 and alpha 0.86, while
        // the spoke just past the lead (age 11) fades to 0.23.
        const int age = (m_step - i + kSpokes) % kSpokes;
        color.setAlphaF(static_cast<float>(m_animating ? 1.0 - age * 0.07 : 0.3));
        painter.setPen(QPen(color, thickness, Qt::SolidLine, Qt::RoundCap));
        const qreal angle = 2 * M_PI * i / kSpokes;
        painter.drawLine(QPointF(std::sin(angle) * inner, -std::cos(angle) * inner),
                         QPointF(std::sin(angle) * (outer - thickness / 2),
                                 -std::cos(angle) * (outer - thickness / 2)));
    }
}

} // namespace ui
