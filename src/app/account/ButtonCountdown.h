#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

namespace platform {
class Timer;
}
namespace ui {
class Button;
}

namespace app {

// A button held disabled for a number of one-second ticks, counting down in its disabled
// title: the 60-second SMS code countdown and the sign-in screen's 120-second wait. One timer
// per countdown: starting again stops the running one first. The timer belongs to the button,
// so it stops when the screen goes.
class ButtonCountdown {
public:
    ButtonCountdown(int seconds, std::function<QString(int count)> title,
                    std::function<void(ui::Button&)> finished);
    ~ButtonCountdown();
    ButtonCountdown(const ButtonCountdown&) = delete;
    ButtonCountdown& operator=(const ButtonCountdown&) = delete;

    void start(ui::Button* button);
    // One tick of the timer.
    void desCode();
    void stop();

    int count() const { return m_count; }
    bool isRunning() const;

    // The SMS button's countdown: "60s" ... "1s", then "重新获取验证码".
    static std::unique_ptr<ButtonCountdown> sms();

private:
    int m_seconds;
    int m_count;
    std::function<QString(int)> m_title;
    std::function<void(ui::Button&)> m_finished;
    QPointer<ui::Button> m_button;
    std::shared_ptr<platform::Timer> m_time;
};

} // namespace app
