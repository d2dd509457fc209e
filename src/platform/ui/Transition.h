#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace platform {
class Timer;
}

namespace ui {

// The phone's screen transitions, played over the views they concern: a push slides the new
// screen in from the right over the old one, which drifts a third of the way left; a pop plays
// it backwards; a presentation rises from the bottom and a dismissal falls back.
//
// Only the picture moves: the screens are already where the transition ends (stacks, appearance
// and geometry change at once). The overlay lets touches through to the window, which drops
// every tap while a transition plays in it, as a phone does during a slide. Frames are driven by the main
// queue's clock, so a test's manual clock plays a transition instantly by advancing it; the
// completion runs when the transition ends (or at once when the host is gone).
class Transition : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Push, Pop, Present, Dismiss };
    static constexpr double duration = 0.35;

    // `from`: a picture of what was shown before; `to`: the view shown after, drawn live each
    // frame. Plays over `host`, covering it. A transition already playing on `host` ends first.
    static Transition* play(QWidget* host, Kind kind, const QPixmap& from, QWidget* to,
                            std::function<void()> completion = {});
    // The transition playing over `host`, or null.
    static Transition* playing(const QWidget* host);
    // Whether a transition plays anywhere inside `window` (the window takes no taps meanwhile).
    static bool isPlayingIn(const QWidget* window);

    Kind kind() const { return m_kind; }
    // 0 at the start, 1 at the end (eased).
    double progress() const;
    // Jumps to the end: the overlay goes and the completion runs.
    void finish();

    ~Transition() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Transition(QWidget* host, Kind kind, const QPixmap& from, QWidget* to, std::function<void()> completion);
    void tick();

    Kind m_kind;
    QPixmap m_from;
    QPointer<QWidget> m_to;
    std::function<void()> m_completion;
    double m_start = 0;
    std::shared_ptr<platform::Timer> m_timer;
    bool m_finished = false;
};

} // namespace ui
