#pragma once

#include "platform/ui/WheelView.h"
#include "platform/foundation/Clock.h"

#include <QDate>
#include <QWidget>

#include <functional>

namespace ui {

// Year, month and day wheels side by side, kept within a minimum and a maximum date. Rows are
// bare numbers (no unit suffixes), as the pickers of the app show them.
class PickerDateWheel : public QWidget {
    Q_OBJECT
public:
    explicit PickerDateWheel(QWidget* parent = nullptr);

    QDate date() const { return m_date; }
    // Clamped into the bounds.
    void setDate(const QDate& date);
    QDate minimumDate() const { return m_min; }
    QDate maximumDate() const { return m_max; }
    // A maximum before the minimum is raised to the minimum.
    void setBounds(const QDate& minimum, const QDate& maximum);

    WheelView* yearWheel() const { return m_year; }
    WheelView* monthWheel() const { return m_month; }
    WheelView* dayWheel() const { return m_day; }

    std::function<void(QDate)> onChange;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void userPicked();

    QDate m_min = QDate(1900, 1, 1);
    QDate m_max = QDate(2100, 12, 31);
    QDate m_date = platform::Clock::current().currentDateTime().date();
    WheelView* m_year = nullptr;
    WheelView* m_month = nullptr;
    WheelView* m_day = nullptr;
};

} // namespace ui
