#pragma once

#include "platform/ui/PickerSheetFrame.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WheelView.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace ui {

// What a period sheet hands over on "确定": the year (or the picked value of a custom list) and,
// for the year-and-month kind, the month 1 to 12.
struct PeriodComponents {
    std::optional<int> year;
    std::optional<int> month;
};

// A period picker at the bottom of the screen over a dim backdrop: a blue 44-point bar with
// "取消" and "确定" and one or two wheels below, shown without animation. Three kinds:
// - years only, from one year to another;
// - year and month, from January of the first year to December of the last;
// - a custom list of numbers in the year wheel (the quarters "1" to "4", say).
// Exactly one of onResult and onCancel runs, after the sheet has gone; tapping the backdrop
// cancels.
class PeriodPickerSheet : public ViewController {
    Q_OBJECT
public:
    enum class Kind { Year, YearMonth, Custom };

    static PeriodPickerSheet* years(int firstYear, int lastYear);
    static PeriodPickerSheet* yearsAndMonths(int firstYear, int lastYear);
    static PeriodPickerSheet* custom(const QList<int>& values);

    Kind kind() const { return m_kind; }
    // Starts the wheels on a value; one the wheel does not list leaves it on its first row.
    void preset(std::optional<int> year, std::optional<int> month = std::nullopt);
    WheelView* yearWheel() const { return m_yearWheel; }
    WheelView* monthWheel() const { return m_monthWheel; }
    Button* cancelButton() const { return m_frame.cancelButton(); }
    Button* confirmButton() const { return m_frame.confirmButton(); }
    PeriodComponents selection() const;
    // As a user settling the wheels on these values would; false when a wheel does not list one.
    bool pick(int year, std::optional<int> month = std::nullopt);

    bool show(ViewController* host);
    void confirm();
    void cancel();

    std::function<void(const PeriodComponents&)> onResult;
    std::function<void()> onCancel;

protected:
    QWidget* loadView() override;
    void viewDidLayoutSubviews() override;

private:
    PeriodPickerSheet(Kind kind, QList<int> values);
    void layoutSheet();
    void finish(bool confirmed);

    Kind m_kind;
    QList<int> m_values;
    PickerSheetFrame m_frame;
    WheelView* m_yearWheel = nullptr;
    WheelView* m_monthWheel = nullptr;
};

} // namespace ui
