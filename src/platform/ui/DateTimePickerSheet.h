#pragma once

#include "platform/ui/PickerDateWheel.h"
#include "platform/ui/PickerSheetFrame.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WheelView.h"

#include <QDateTime>

#include <functional>
#include <optional>

namespace ui {

// The parts of a picked moment; a part the picker did not give is absent.
struct DateComponents {
    std::optional<int> year, month, day, hour, minute;
};

// A year-month-day-hour-minute sheet at the bottom of the screen, over a dim backdrop: a blue
// 44-point bar with "取消" and "确定" in white bold 17, and five wheels (bare numbers, the hours
// and minutes with two digits) whose selected row is blue. The wheels stay within a minimum and
// a maximum moment. Shown over the current screen without animation; it never blocks. Exactly
// one of onResult and onCancel runs, after the sheet has gone; tapping the backdrop cancels.
class DateTimePickerSheet : public ViewController {
    Q_OBJECT
public:
    explicit DateTimePickerSheet(QObject* parent = nullptr);

    // A maximum before the minimum is raised to it; the moment shown is kept within them.
    void setBounds(const QDateTime& minimum, const QDateTime& maximum);
    void setDateTime(const QDateTime& moment);
    QDateTime dateTime() const;

    PickerDateWheel* dateWheel() const { return m_date; }
    WheelView* hourWheel() const { return m_hour; }
    WheelView* minuteWheel() const { return m_minute; }
    Button* cancelButton() const { return m_frame.cancelButton(); }
    Button* confirmButton() const { return m_frame.confirmButton(); }

    // Presents the sheet from `host`; false when the host cannot present now.
    bool show(ViewController* host);
    void confirm();
    void cancel();

    std::function<void(const DateComponents& components)> onResult;
    std::function<void()> onCancel;

protected:
    QWidget* loadView() override;
    void viewDidLayoutSubviews() override;

private:
    void rebuildTime();
    void userPickedTime();
    void finish(bool confirmed);

    QDateTime m_min = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    QDateTime m_max = QDateTime(QDate(2100, 12, 31), QTime(23, 59));
    int m_hourValue = 0;
    int m_minuteValue = 0;
    PickerSheetFrame m_frame;
    PickerDateWheel* m_date = nullptr;
    WheelView* m_hour = nullptr;
    WheelView* m_minute = nullptr;
};

} // namespace ui
