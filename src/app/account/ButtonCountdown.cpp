/*
 * Runs a countdown on one button at a time. start disables the button, sets its disabled title
 * from m_title and schedules desCode every second on the main queue; desCode counts down and, on
 * reaching zero, re-enables the button, stops and calls m_finished. start and the destructor both
 * call stop, so a restart or the object's end invalidates the previous timer.
 */
#include "app/account/ButtonCountdown.h"

#include "platform/foundation/MainQueue.h"
#include "platform/ui/Button.h"

namespace app {

ButtonCountdown::ButtonCountdown(int seconds, std::function<QString(int count)> title,
                                 std::function<void(ui::Button&)> finished)
    : m_seconds(seconds)
    , m_count(seconds)
    , m_title(std::move(title))
    , m_finished(std::move(finished))
{
}

ButtonCountdown::~ButtonCountdown()
{
    stop();
}

void ButtonCountdown::start(ui::Button* button)
{
    stop();
    if (!button)
        return;
    m_button = button;
    m_count = m_seconds;
    button->setTitle(m_title(m_count), ui::ControlState::Disabled);
    button->setEnabled(false);
    // The timer is scheduled with the button as its context, and desCode also stops by itself once
    // m_button is null.
    m_time = platform::MainQueue::main().scheduleRepeating(1.0, [this] { desCode(); }, button);
}

void ButtonCountdown::desCode()
{
    if (!m_button) {
        stop();
        return;
    }
    // With sms(), the button first shows 60s; tick 59 shows 1s, and tick 60 brings the count to 0
    // and ends the countdown.
    --m_count;
    if (m_count > 0) {
        m_button->setTitle(m_title(m_count), ui::ControlState::Disabled);
        return;
    }
    m_button->setEnabled(true);
    // Stopping before m_finished means isRunning is already false inside the callback.
    stop();
    if (m_finished)
        m_finished(*m_button);
}

void ButtonCountdown::stop()
{
    if (m_time)
        m_time->invalidate();
    m_time.reset();
}

bool ButtonCountdown::isRunning() const
{
    // Running means a timer is held and it is still valid.
    return m_time && m_time->isValid();
}

// On finishing, the button's normal-state title becomes the retry text, which is the title shown
// once the button is enabled again.
std::unique_ptr<ButtonCountdown> ButtonCountdown::sms()
{
    return std::make_unique<ButtonCountdown>(
        60, [](int count) { return QStringLiteral("%1s").arg(count); },
        [](ui::Button& button) { button.setTitle(QStringLiteral("重新获取验证码")); });
}

} // namespace app
