/*
 * Period picker with one wheel listing years or a custom number list, plus a month wheel for the
 * year-and-month kind. The factories only record the kind and the values; loadView builds the
 * shared frame and the wheels. Row i of the year wheel stands for m_values[i], and month row i for
 * month i + 1; preset, pick and selection convert between the two. Confirm and cancel both run
 * through finish, which lets the frame dismiss the sheet once and only then calls the result or
 * cancel callback.
 */
#include "platform/ui/PeriodPickerSheet.h"

namespace ui {

namespace {

constexpr int kPeriodWheelHeight = 216;
constexpr int kPeriodRowHeight = 44;

// Inclusive at both ends; a first greater than last gives an empty list.
QList<int> range(int first, int last)
{
    QList<int> values;
    for (int v = first; v <= last; ++v)
        values << v;
    return values;
}

// Titles follow the values in order, so row indexes match indexes into the list.
WheelView* periodWheel(QWidget* parent, const QList<int>& values)
{
    auto* wheel = new WheelView(parent);
    wheel->setRowHeight(kPeriodRowHeight);
    wheel->setSelectedTextColor(PickerSheetFrame::tint());
    wheel->setSelectedFont(PickerSheetFrame::boldFont(20));
    QStringList titles;
    for (int v : values)
        titles << QString::number(v);
    wheel->setTitles(titles);
    wheel->show();
    return wheel;
}

} // namespace

PeriodPickerSheet::PeriodPickerSheet(Kind kind, QList<int> values)
    : m_kind(kind), m_values(std::move(values))
{
    setModalPresentationStyle(PresentationStyle::OverCurrentContext);
}

PeriodPickerSheet* PeriodPickerSheet::years(int firstYear, int lastYear)
{
    return new PeriodPickerSheet(Kind::Year, range(firstYear, lastYear));
}

PeriodPickerSheet* PeriodPickerSheet::yearsAndMonths(int firstYear, int lastYear)
{
    // Same year list as years(); the month wheel is added in loadView because of the kind.
    return new PeriodPickerSheet(Kind::YearMonth, range(firstYear, lastYear));
}

PeriodPickerSheet* PeriodPickerSheet::custom(const QList<int>& values)
{
    return new PeriodPickerSheet(Kind::Custom, values);
}

QWidget* PeriodPickerSheet::loadView()
{
    QWidget* root = m_frame.build(this, [this] { cancel(); }, [this] { confirm(); });
    m_frame.confirmButton()->setTitle(QStringLiteral("确定"));
    m_yearWheel = periodWheel(m_frame.panel(), m_values);
    if (m_kind == Kind::YearMonth)
        m_monthWheel = periodWheel(m_frame.panel(), range(1, 12));
    return root;
}

void PeriodPickerSheet::preset(std::optional<int> year, std::optional<int> month)
{
    // Loads the view so the wheels exist before rows are selected.
    view();
    if (year) {
        // With years 2020 to 2024, preset(2022) selects row 2 and preset(1999) falls back to row
        // 0.
        const int row = int(m_values.indexOf(*year));
        m_yearWheel->selectRow(row < 0 ? 0 : row);
    }
    // A month outside 1 to 12 or a sheet without a month wheel leaves the month wheel as it is.
    if (month && m_monthWheel && *month >= 1 && *month <= 12)
        m_monthWheel->selectRow(*month - 1);
}

bool PeriodPickerSheet::pick(int year, std::optional<int> month)
{
    view();
    const int row = int(m_values.indexOf(year));
    if (row < 0)
        return false;
    // Both checks happen before any selection, so false leaves the wheels unchanged.
    if (m_monthWheel && (!month || *month < 1 || *month > 12))
        return false;
    m_yearWheel->selectRow(row);
    if (m_monthWheel)
        m_monthWheel->selectRow(*month - 1);
    return true;
}

PeriodComponents PeriodPickerSheet::selection() const
{
    PeriodComponents components;
    if (m_yearWheel && !m_values.isEmpty())
        components.year = m_values.value(m_yearWheel->selectedRow());
    if (m_monthWheel)
        components.month = m_monthWheel->selectedRow() + 1;
    return components;
}

bool PeriodPickerSheet::show(ViewController* host)
{
    view();
    // The view is loaded even when there is no host; presenting is not animated.
    return host != nullptr && host->present(this, false);
}

void PeriodPickerSheet::viewDidLayoutSubviews()
{
    layoutSheet();
}

void PeriodPickerSheet::layoutSheet()
{
    if (!m_frame.panel())
        return;
    m_frame.layout(view(), kPeriodWheelHeight);
    const int w = view()->width();
    if (m_monthWheel) {
        // The width is split with the remainder going right: 375 gives the year wheel 187 and the
        // month wheel 188 starting at x 187.
        m_yearWheel->setGeometry(0, PickerSheetFrame::barHeight, w / 2, kPeriodWheelHeight);
        m_monthWheel->setGeometry(w / 2, PickerSheetFrame::barHeight, w - w / 2, kPeriodWheelHeight);
    } else {
        m_yearWheel->setGeometry(0, PickerSheetFrame::barHeight, w, kPeriodWheelHeight);
    }
}

void PeriodPickerSheet::confirm() { finish(true); }
void PeriodPickerSheet::cancel() { finish(false); }

void PeriodPickerSheet::finish(bool confirmed)
{
    // A second confirm or cancel after the first one does nothing.
    if (m_frame.isFinished())
        return;
    // The selection and the callback are copied now, so the later dismissal reports what was on
    // the wheels at the tap.
    const PeriodComponents chosen = selection();
    auto result = onResult;
    m_frame.finish(this, confirmed, [chosen, result] {
        if (result)
            result(chosen);
    }, onCancel);
}

} // namespace ui
