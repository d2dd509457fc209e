#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace ui {

class ActivityIndicatorView;
class ViewController;
class Window;

// A veil over a whole window, navigation bar included: black at half alpha with a large
// spinner in the middle. While it shows, the window takes no input at all (no touch, key or
// input-method event reaches any of its views).
//
// The lock belongs to its screen (its QObject parent): when the screen goes, the veil goes and
// the window takes input again, so a screen closed during a request never leaves the app dead.
class WindowLock : public QObject {
    Q_OBJECT
public:
    explicit WindowLock(ViewController* screen);
    ~WindowLock() override;

    // Shows the veil over the screen's window and starts the spinner, or hides it and stops it.
    // Showing does nothing while the screen is in no window.
    void setHidden(bool hidden);
    bool isHidden() const;

    ActivityIndicatorView* activityIndicator() const;

    // Whether some lock holds the window now.
    static bool isLocked(const Window* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Veil;
    void release();

    QPointer<ViewController> m_screen;
    Veil* veil() const;
    QPointer<QWidget> m_veil;
};

} // namespace ui
