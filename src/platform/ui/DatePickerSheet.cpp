/*
 * Builds a bottom date sheet. loadView has the shared frame build the backdrop, bar and panel, and
 * puts the date wheels in the panel. Layout places the wheels below the bar. Confirm or cancel
 * hand the shown date to the frame only once.
 */
#include "platform/ui/DatePickerSheet.h"

namespace ui {

namespace {

constexpr int kWheelHeight = 220;

} // namespace

DatePickerSheet::DatePickerSheet(QObject* parent) : ViewController(parent)
{
    setModalPresentationStyle(PresentationStyle::OverCurrentContext);
}

QWidget* DatePickerSheet::loadView()
{
    QWidget* root = m_frame.build(this, [this] { cancel(); }, [this] { confirm(); });
    m_wheel = new PickerDateWheel(m_frame.panel());
    for (WheelView* w : {m_wheel->yearWheel(), m_wheel->monthWheel(), m_wheel->dayWheel()}) {
        w->setRowHeight(44);
        w->setSelectedTextColor(PickerSheetFrame::tint());
    }
    return root;
}

void DatePickerSheet::setBounds(const QDate& minimum, const QDate& maximum)
{
    // Loads the view first so that the wheel exists, which lets setBounds be called before the
    // sheet is presented.
    view();
    m_wheel->setBounds(minimum, maximum);
}

void DatePickerSheet::setSelectedText(const QString& text)
{
    view();
    // The dash form is tried before the slash form, and the first one that parses sets the wheel.
    for (const QString& format : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy/MM/dd")}) {
        const QDate date = QDate::fromString(text, format);
        if (date.isValid())
            return m_wheel->setDate(date);
    }
}

bool DatePickerSheet::show(ViewController* host)
{
    return host != nullptr && host->present(this, false);
}

void DatePickerSheet::viewDidLayoutSubviews()
{
    // Skips layout until loadView has built the wheel.
    if (!m_wheel)
        return;
    m_frame.layout(view(), kWheelHeight);
    m_wheel->setGeometry(0, PickerSheetFrame::barHeight, view()->width(), kWheelHeight);
}

void DatePickerSheet::confirm() { finish(true); }
void DatePickerSheet::cancel() { finish(false); }

void DatePickerSheet::finish(bool confirmed)
{
    // Any confirm or cancel after the first does nothing.
    if (m_frame.isFinished())
        return;
    const QDate date = m_wheel->date();
    // The closure holds its own copies of the date and the callback, so it reads nothing from the
    // sheet when it runs.
    auto result = onResult;
    m_frame.finish(this, confirmed, [date, result] {
        if (result)
            result(date, date.toString(QStringLiteral("yyyy-MM-dd")));
    }, onCancel);
}

} // namespace ui
