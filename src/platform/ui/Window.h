#pragma once

#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class Timer;
}

namespace ui {

class AlertController;

// The phone-shaped top-level window (Screen::size()). It holds the root screen and, stacked
// over it, every presented screen; each presented view covers the whole window.
//
// Touches that no control takes reach the window; it hands them to the screen under the touch
// (touchesBegan), counting quick repeated taps at about the same place.
//
// As on a phone, the window takes no taps while a screen slides in or out, or for 0.35 s after an
// alert or sheet appears (the time it takes to rise, shown rising or not): a quick second click
// lands nowhere instead of on what the slide brought (setTapsDroppedWhileMoving).
// The desktop's keys: Escape goes to what is on top. An overlay drawn over the screens outside
// their stack (a picker, a zoomed picture, the keyboard) takes it as its own cancel
// (setEscapeAction); else a text field or text view being edited on top (in the alert or screen
// on top) stops being edited and keeps its text, as when the keyboard goes down; else the alert
// or sheet on top takes it as its cancel; else a view of the top screen that holds the keyboard
// focus and edits out of the program's sight (a web page) is asked to end its editing
// (setEscapeQuery); else the top screen's back button takes it, when it shows one: its own
// (ViewController::setBackButton) or the navigation bar's. While an input method composes,
// Escape is left to it. A press the window took takes its release with it: no view sees half a
// key. Only the window system's keys count: a key a view hands on after it had it (a web page
// hands back the keys it did not use, the Escape that closed its own list among them) is no
// second press.
class Window : public QWidget {
    Q_OBJECT
public:
    explicit Window(QWidget* parent = nullptr);
    ~Window() override;

    // Replaces the root. The old root and every screen presented over it are deleted later,
    // so their replies, timers and delayed calls find them gone. The new root appears.
    void setRootViewController(ViewController* vc);
    ViewController* rootViewController() const { return m_root; }

    void makeKey();
    void makeKeyAndVisible();
    bool isKeyWindow() const { return keyWindow() == this; }
    // The key window: the last made key (the first window made, unless another was).
    static Window* keyWindow();
    // The window a view is in, or null.
    static Window* forWidget(const QWidget* widget);

    // The presented screens, bottom to top (the root not included).
    std::vector<ViewController*> presentedViewControllers() const;
    // The alert or action sheet shown in the window, or null.
    AlertController* presentedAlert() const;

    // Stacks `overlay`, a child of the window drawn for `owner` (a view of one of its screens),
    // above every alert and sheet presented over that screen but under a full-screen screen
    // presented over it, which covers the screen and what is drawn for it.
    void stackOverlay(QWidget* overlay, const QWidget* owner);

    // Makes `overlay`, a view drawn over the window's screens, what Escape reaches first while it
    // shows and nothing of the window is drawn over it: `cancel` runs, as the overlay's own
    // cancel would. An overlay with nothing to cancel (a veil, a spinner) passes no action: it
    // takes Escape and nothing happens, so the key never reaches the screen beneath it. The
    // action lives as long as the overlay; calling again replaces it.
    static void setEscapeAction(QWidget* overlay, std::function<void()> cancel = {});

    // Makes `view`, a view of a screen that edits text the program cannot see (a web page's
    // fields), asked by Escape pressed while the keyboard focus is in it and nothing is over its
    // screen: `ask` gets an `answer` to call once, true when the view ended an editing (the key is
    // spent), false when it had none (the key goes on to the screen's back button). The answer
    // may come later, from another process. Until it comes a further Escape is dropped: it was
    // pressed before the user could see what the first one did. A view that has not answered
    // within escapeAnswerWait() seconds (a busy or hung page) may be holding typed text: the key
    // is spent there and the screen stays (its own buttons still leave it). The key goes on
    // only to the screen it was pressed over, while that screen is still on top. The query
    // lives as long as the view; calling again replaces it.
    using EscapeAnswer = std::function<void(bool taken)>;
    static void setEscapeQuery(QWidget* view, std::function<void(EscapeAnswer answer)> ask);
    static double escapeAnswerWait();
    static void setEscapeAnswerWait(double seconds);

    // Drops every tap in the window for `seconds` from now (an alert or sheet rising).
    void holdTaps(double seconds);
    // The same, and again for `seconds` from when `view` is first drawn: a tap counts from what
    // the user saw appear, however long the drawing took.
    void holdTapsUntilSeen(QWidget* view, double seconds);
    // False while a transition plays in the window or taps are held.
    bool takesTaps() const;
    // Whether taps are dropped while the window moves (above). On in the program; off by default
    // so that tests, which show screens and tap at once, need not wait out every animation.
    static void setTapsDroppedWhileMoving(bool dropped);

    // Two presses this close in time (seconds) and space (points) make a multi-tap.
    static constexpr double multiTapInterval = 0.35;
    static constexpr int multiTapDistance = 45;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ViewController;
    void placeView(QWidget* view);
    // Whether a view holding the focus is asked what Escape does (setEscapeQuery).
    enum class EscapeQuery { Ask, Skip };
    // Escape: true when something on top took it, or a view was asked.
    bool escape(EscapeQuery query = EscapeQuery::Ask);
    bool askFocusedView(ViewController* screen);
    void escapeAnswered(quint64 query, bool taken);
    bool pressBackButton(ViewController* screen);

    QPointer<ViewController> m_root;
    double m_lastTapTime = 0;
    QPoint m_lastTapPosition;
    int m_tapCount = 0;
    double m_tapsHeldUntil = 0;
    bool m_droppingPress = false;   // the rest of a dropped press goes too
    bool m_escapeTaken = false;     // the release of a taken Escape goes too
    // The view asked by the last Escape, and the screen the key was pressed over, until it
    // answers or the wait runs out.
    quint64 m_escapeQueries = 0;    // numbers each asking
    quint64 m_escapeAsking = 0;     // the asking that awaits its answer, 0 for none
    bool m_escapeGoingOn = false;   // an answered key waits for its turn to go on
    QPointer<ViewController> m_escapeScreen;
    std::shared_ptr<platform::Timer> m_escapeWait;
};

} // namespace ui
