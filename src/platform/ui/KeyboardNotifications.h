#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

namespace ui {

class Responder;

// The keyboard's will-show / will-hide / will-change-frame notifications, posted synchronously
// through the notification centre with "frameEnd" (QRect, window coordinates) and "duration".
// A desktop has a hardware keyboard and no soft one: by default only what is drawn rises, an
// input view (shown in a panel at the bottom of the window in the keyboard's place) and an
// accessory bar. The simulated soft keyboard (tests; the "keyboard.simulated" setting) also
// rises, 291 points high and drawn as a keyboard, for a plain text input when it becomes first
// responder, and falls when editing ends.
class KeyboardNotifications {
public:
    static inline const QString WillShow = QStringLiteral("UIKeyboardWillShowNotification");
    static inline const QString WillHide = QStringLiteral("UIKeyboardWillHideNotification");
    static inline const QString WillChangeFrame =
        QStringLiteral("UIKeyboardWillChangeFrameNotification");
    static inline const QString FrameEndKey = QStringLiteral("frameEnd");
    static inline const QString DurationKey = QStringLiteral("duration");

    static constexpr int keyboardHeight = 291;
    static constexpr double animationDuration = 0.25;

    static KeyboardNotifications& shared();

    // Off for a hardware-keyboard session: a plain text input posts nothing.
    void setSimulationEnabled(bool enabled) { m_simulation = enabled; }
    bool isSimulationEnabled() const { return m_simulation; }

    bool isVisible() const { return m_visible; }
    QRect frame() const { return m_frame; }   // window coordinates; empty while hidden
    QWidget* panel() const { return m_panel; }

    // Posts one notification as the system would (tests).
    static void inject(const QString& name, const QRect& frameEnd,
                       double duration = animationDuration);

    // Called by Responder.
    void responderBegan(Responder* responder);
    void responderEnded();

private:
    void showPanel(QWidget* window, QWidget* accessory, QWidget* input, bool drawsKeys, int height);
    void hidePanel();

    bool m_simulation = true;
    bool m_visible = false;
    QRect m_frame;
    QPointer<QWidget> m_panel;
    QPointer<QWidget> m_owner;                // where the shown views go back to
    QPointer<QWidget> m_shownInput;
    QPointer<QWidget> m_shownAccessory;
    QPointer<QWidget> m_keys;                 // the simulated keyboard's picture, in the panel
};

} // namespace ui
