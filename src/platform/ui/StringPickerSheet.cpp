/*
 * Drives a bottom picker sheet. Each setter stores its input and calls rebuild, which loads the
 * view, works out the rows each column shows in m_shown, creates or deletes WheelViews to match
 * the column count, and fills them. In linked mode, fillFrom derives each column's rows from the
 * row chosen in the column before, so a change in one column refills every later one.
 * PickerSheetFrame supplies the bar, the backdrop and the finish sequence; finish reports the
 * selection captured before dismissal starts.
 */
#include "platform/ui/StringPickerSheet.h"

#include <algorithm>

namespace ui {

namespace {

constexpr int kWheelHeight = 216;
constexpr int kRowHeight = 44;

QStringList titlesOf(const std::vector<StringPickerRow>& rows)
{
    // A row without a value shows as an empty title, so wheel indexes still line up with the rows
    // in m_shown.
    QStringList titles;
    for (const StringPickerRow& row : rows)
        titles << row.value.value_or(QString());
    return titles;
}

} // namespace

StringPickerSheet::StringPickerSheet(const QString& title, QObject* parent)
    : ViewController(parent), m_title(title)
{
    setModalPresentationStyle(PresentationStyle::OverCurrentContext);
}

void StringPickerSheet::setColumns(const QList<QStringList>& columns)
{
    m_linked = false;
    m_columns = columns;
    rebuild();
}

void StringPickerSheet::setLinkedRows(const std::vector<StringPickerRow>& rows, int columnCount)
{
    m_linked = true;
    m_linkedRows = rows;
    m_linkedColumns = std::max(1, columnCount);
    rebuild();
}

void StringPickerSheet::setSelectedValues(const QStringList& values)
{
    m_selectedValues = values;
    rebuild();
}

void StringPickerSheet::setFirstIndex(int index)
{
    m_firstIndex = index;
    rebuild();
}

QWidget* StringPickerSheet::loadView()
{
    return m_frame.build(this, [this] { cancel(); }, [this] { confirm(); }, m_title);
}

void StringPickerSheet::rebuild()
{
    // view() makes sure loadView has run, so m_frame.panel() exists as the parent for new wheels.
    view();
    const int count = m_linked ? m_linkedColumns : int(m_columns.size());
    // Every column starts empty. Independent columns are filled here from m_columns; linked ones
    // are filled by fillFrom.
    m_shown.assign(std::size_t(count), {});
    if (!m_linked) {
        for (int c = 0; c < count; ++c) {
            for (const QString& text : m_columns[c])
                m_shown[std::size_t(c)].push_back(StringPickerRow{{}, text, {}, {}});
        }
    }
    // Wheels beyond the new count are deleted and the rest are reused. Only missing columns get a
    // new wheel, which captures its column index for userSelected.
    while (m_wheels.size() > count)
        delete m_wheels.takeLast();
    while (m_wheels.size() < count) {
        const int column = int(m_wheels.size());
        auto* wheel = new WheelView(m_frame.panel());
        wheel->setRowHeight(kRowHeight);
        wheel->setSelectedTextColor(PickerSheetFrame::tint());
        wheel->setSelectedFont(PickerSheetFrame::boldFont(20));
        wheel->setTag(column);
        wheel->onSelect = [this, column](int) { userSelected(column); };
        wheel->show();
        m_wheels << wheel;
    }
    fillFrom(0);
    layoutSheet();
}

// Fills the wheels from `column` on, each starting on its preselected value or the first index;
// in linked mode a column's rows follow the row chosen in the column before.
void StringPickerSheet::fillFrom(int column)
{
    for (int c = column; c < int(m_shown.size()); ++c) {
        std::vector<StringPickerRow>& shown = m_shown[std::size_t(c)];
        if (m_linked) {
            // Column 0 lists the rows whose parent key is rootParentKey. An empty column above
            // gives no parent, so this column stays empty too.
            std::optional<QString> parent = rootParentKey;
            if (c > 0) {
                const WheelView* before = m_wheels[c - 1];
                const auto& above = m_shown[std::size_t(c - 1)];
                parent = above.empty() ? std::nullopt : above[std::size_t(before->selectedRow())].key;
            }
            shown.clear();
            if (parent) {
                for (const StringPickerRow& row : m_linkedRows) {
                    if (row.parentKey == parent)
                        shown.push_back(row);
                }
            }
        }
        WheelView* wheel = m_wheels[c];
        const QStringList titles = titlesOf(shown);
        wheel->setTitles(titles);
        const QString wanted = m_selectedValues.value(c);
        // Example: with titles a, b, c, a wanted value of b starts on row 1. A wanted value of x,
        // or none, falls back to m_firstIndex if it is in range (say 2), and otherwise to 0.
        int start = wanted.isNull() ? -1 : int(titles.indexOf(wanted));
        if (start < 0)
            start = (m_firstIndex >= 0 && m_firstIndex < titles.size()) ? m_firstIndex : 0;
        wheel->selectRow(start);
    }
}

std::vector<StringPickerRow> StringPickerSheet::rows(int column) const
{
    if (column < 0 || column >= int(m_shown.size()))
        return {};
    return m_shown[std::size_t(column)];
}

StringPickerSheet::Selection StringPickerSheet::selection() const
{
    Selection result;
    for (int c = 0; c < int(m_shown.size()); ++c) {
        const auto& shown = m_shown[std::size_t(c)];
        // An empty column, or one with no wheel yet, reports nullopt, so the Selection keeps one
        // entry per column.
        if (shown.empty() || c >= m_wheels.size())
            result.push_back(std::nullopt);
        else
            result.push_back(shown[std::size_t(m_wheels[c]->selectedRow())]);
    }
    return result;
}

void StringPickerSheet::selectRow(int column, int row)
{
    view();
    // Ignored for columns with no rows. Otherwise it takes the same path as a user's settle,
    // including refilling later linked columns and the auto-select report.
    if (column < 0 || column >= m_wheels.size() || m_shown[std::size_t(column)].empty())
        return;
    m_wheels[column]->selectRow(row);
    userSelected(column);
}

void StringPickerSheet::userSelected(int column)
{
    // The columns after a changed one start over on their own first rows.
    if (m_linked)
        fillFrom(column + 1);
    // No auto-select report is made once the frame has started finishing, so a late settle does
    // not report after confirm or cancel.
    if (m_autoSelect && !m_frame.isFinished() && onResult)
        onResult(selection());
}

bool StringPickerSheet::show(ViewController* host)
{
    view();
    return host != nullptr && host->present(this, false);
}

void StringPickerSheet::viewDidLayoutSubviews()
{
    layoutSheet();
}

void StringPickerSheet::layoutSheet()
{
    if (!m_frame.panel())
        return;
    m_frame.layout(view(), kWheelHeight);
    const int w = view()->width();
    const int count = int(m_wheels.size());
    for (int c = 0; c < count; ++c) {
        // Integer split of the width. Example: w = 320 with 3 wheels puts the edges at 0, 106, 213
        // and 320, so rounding leftovers spread over the columns and the last wheel ends exactly
        // at w.
        const int left = w * c / count;
        const int right = w * (c + 1) / count;
        m_wheels[c]->setGeometry(left, PickerSheetFrame::barHeight, right - left, kWheelHeight);
    }
}

void StringPickerSheet::confirm() { finish(true); }
void StringPickerSheet::cancel() { finish(false); }

void StringPickerSheet::finish(bool confirmed)
{
    if (m_frame.isFinished())
        return;
    // The selection and the callback are copied into the completion, so it reports what was chosen
    // at the moment of finishing and does not reach through this. A second finish returns early.
    const Selection chosen = selection();
    auto result = onResult;
    m_frame.finish(this, confirmed, [chosen, result] {
        if (result)
            result(chosen);
    }, onCancel);
}

} // namespace ui
