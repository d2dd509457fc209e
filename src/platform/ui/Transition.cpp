/*
 * Plays a screen change as a mouse-transparent overlay covering its host. A pixmap of the old
 * screen and the live new widget, rendered each frame, move by an eased progress on a 60 Hz
 * repeating timer. Only one unfinished transition per host is kept, because play() finishes the
 * running one first. Finishing hides the overlay, schedules its deletion and runs the completion
 * once.
 */
#include "platform/ui/Transition.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/MainQueue.h"

#include <QEasingCurve>
#include <QPainter>

#include <algorithm>

namespace ui {

namespace {

constexpr double kFrameInterval = 1.0 / 60;
constexpr double kUnderDrift = 0.3;   // how far the screen underneath moves, of the width
constexpr int kShadeAlpha = 40;       // the dimming of the screen underneath at its darkest

} // namespace

Transition* Transition::play(QWidget* host, Kind kind, const QPixmap& from, QWidget* to,
                             std::function<void()> completion)
{
    // Without a host nothing plays, but the completion still runs at once.
    if (!host) {
        if (completion)
            completion();
        return nullptr;
    }
    if (Transition* running = playing(host))
        running->finish();
    return new Transition(host, kind, from, to, std::move(completion));
}

Transition* Transition::playing(const QWidget* host)
{
    if (!host)
        return nullptr;
    for (QObject* child : host->children())
        if (auto* t = qobject_cast<Transition*>(child); t && !t->m_finished)
            return t;
    return nullptr;
}

bool Transition::isPlayingIn(const QWidget* window)
{
    if (!window)
        return false;
    // findChildren searches the whole tree, unlike playing(), which looks only at the host's
    // direct children.
    const auto transitions = window->findChildren<Transition*>();
    return std::any_of(transitions.begin(), transitions.end(),
                       [](const Transition* t) { return !t->m_finished; });
}

Transition::Transition(QWidget* host, Kind kind, const QPixmap& from, QWidget* to,
                       std::function<void()> completion)
    : QWidget(host)
    , m_kind(kind)
    , m_from(from)
    , m_to(to)
    , m_completion(std::move(completion))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(host->rect());
    show();
    raise();
    m_start = platform::Clock::current().now();
    m_timer = platform::MainQueue::main().scheduleRepeating(kFrameInterval, [this] { tick(); }, this);
}

Transition::~Transition()
{
    if (m_timer)
        m_timer->invalidate();
}

double Transition::progress() const
{
    const double t = std::clamp((platform::Clock::current().now() - m_start) / duration, 0.0, 1.0);
    // OutCubic starts fast and slows down: half the duration gives 0.875 of the movement.
    return QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t);
}

void Transition::tick()
{
    // The small tolerance lets a tick that lands on the duration, give or take rounding, finish
    // now instead of waiting another frame.
    if (platform::Clock::current().now() - m_start >= duration - 1e-9)
        finish();
    else
        update();
}

void Transition::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_timer)
        m_timer->invalidate();
    hide();
    deleteLater();
    // The completion is moved out before it runs, so a re-entrant finish() or a new play() on the
    // same host cannot run it twice. deleteLater is deferred, so the object still exists while the
    // completion runs.
    if (auto completion = std::move(m_completion))
        completion();
}

void Transition::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const double t = progress();
    const double w = width(), h = height();
    auto drawLive = [&](QPointF at) {
        if (m_to)
            m_to->render(&p, at.toPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    };
    auto shade = [&](double amount) {
        p.fillRect(rect(), QColor(0, 0, 0, int(kShadeAlpha * amount)));
    };
    switch (m_kind) {
    case Kind::Push:
        // Push example: with width 400 at progress 0.5 the old screen sits at x -60, the shade is
        // at alpha 20 and the new screen's left edge is at x 200.
        p.drawPixmap(QPointF(-kUnderDrift * w * t, 0), m_from);
        shade(t);
        drawLive({w * (1 - t), 0});
        break;
    case Kind::Pop:
        drawLive({-kUnderDrift * w * (1 - t), 0});
        shade(1 - t);
        p.drawPixmap(QPointF(w * t, 0), m_from);
        break;
    // Present and Dismiss move the new or the old screen vertically over one that stays still.
    case Kind::Present:
        p.drawPixmap(QPointF(0, 0), m_from);
        shade(t);
        drawLive({0, h * (1 - t)});
        break;
    case Kind::Dismiss:
        drawLive({0, 0});
        shade(1 - t);
        p.drawPixmap(QPointF(0, h * t), m_from);
        break;
    }
}

} // namespace ui
