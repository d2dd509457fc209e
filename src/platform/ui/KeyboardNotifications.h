#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

namespace ui {

class Responder;

// The keyboard's will-show / will-hide / will-change-frame notifications, posted synchronously
// through the notification centre with "frameEnd" (QRect, window coordinates) and "duration".
// A desktop has no soft keyboard, so a simulated one rises when a text input becomes first
// responder and falls when editing ends; an input view, when the responder has one, is shown
// in a panel at the bottom of the window in the keyboard's place.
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

    // Off for a hardware-keyboard session: nothing is posted and no panel is shown.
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
    void showPanel(QWidget* window, QWidget* accessory, QWidget* input, int height);
    void hidePanel();

    bool m_simulation = true;
    bool m_visible = false;
    QRect m_frame;
    QPointer<QWidget> m_panel;
    QPointer<QWidget> m_owner;                // where the shown views go back to
    QPointer<QWidget> m_shownInput;
    QPointer<QWidget> m_shownAccessory;
};

} // namespace ui
