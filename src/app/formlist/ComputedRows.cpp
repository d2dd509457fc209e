/*
 * Keeps server-computed rows in step with their inputs by stamping each request and counting the
 * requests in flight. The header's request template brackets every send with begin and end.
 * inputsChanged advances the stamp, so end returns false for any older reply and its values never
 * reach the rows.
 */
#include "app/formlist/ComputedRows.h"

#include "app/core/Toasts.h"
#include "app/formmakers/LabelRow.h"

namespace app {

ComputedRows::ComputedRows(ui::ViewController* screen, std::vector<std::shared_ptr<LabelRow>> rows)
    : m_screen(screen)
    , m_rows(std::move(rows))
{
}

void ComputedRows::inputsChanged()
{
    // The stamp is invalidated first, so every stamp handed out so far goes stale, even when the
    // rows are already empty.
    m_stamp.invalidate();
    for (const auto& row : m_rows) {
        // Rows that are already empty are not redrawn.
        if (row->subTitle.value_or(QString()).isEmpty())
            continue;
        row->subTitle = QString();
        row->update();
    }
}

QStringList ComputedRows::values() const
{
    QStringList values;
    for (const auto& row : m_rows)
        values.append(row->subTitle.value_or(QString()));
    return values;
}

platform::RequestStamp::Value ComputedRows::begin()
{
    ++m_pending;
    showLoadingToast(m_screen);
    return m_stamp.next();
}

// For example, with two requests in flight the first reply brings the count to 1, and the
// indicator stays up.
bool ComputedRows::end(platform::RequestStamp::Value stamp)
{
    // One indicator serves every request in flight: it goes with the last reply.
    if (--m_pending == 0)
        hideLoadingToast(m_screen);
    return m_stamp.isCurrent(stamp);
}

void ComputedRows::show(const QStringList& values)
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        // Values beyond the row count are ignored, and missing values blank their rows: two rows
        // and one value show that value, then empty.
        m_rows[i]->subTitle = i < size_t(values.size()) ? values[qsizetype(i)] : QString();
        m_rows[i]->update();
    }
}

void ComputedRows::failed(const QString& message)
{
    showToast(m_screen, message);
}

} // namespace app
