#include "app/formmakers/LimitedTextArea.h"

#include "app/core/Toasts.h"
#include "platform/ui/TextUtils.h"
#include "platform/ui/ViewController.h"

#include <algorithm>

namespace app {

namespace {

// `before` + as much of `incoming` as the limit leaves room for + `after`, the cursor behind what
// was kept. What stays of the text (`before` and `after`) is never cut: past the limit already (a
// scanned code is taken whole, and may be shortened) it lets nothing in. Counting the joined text
// catches a kept part that merges with its neighbours.
TextAreaEdit cutWhereItGoes(const QString& before, const QString& incoming, const QString& after, int limit)
{
    const int staying = ui::text::graphemeCount(before + after);
    const int room = std::max(limit, staying);
    int kept = std::max(0, limit - staying);
    QString inserted = ui::text::prefixGraphemes(incoming, kept);
    while (!inserted.isEmpty() && ui::text::graphemeCount(before + inserted + after) > room)
        inserted = ui::text::prefixGraphemes(inserted, --kept);
    return {TextAreaEdit::Kind::replace, before + inserted + after, int(before.size() + inserted.size())};
}

// Under the form row's rules, whether `before` + `incoming` + `after` (`joined`) goes through as it
// is: it is within the limit, or it adds nothing to what stays of a text past the limit (a
// deletion from a scanned code).
bool formRowTakes(const QString& before, const QString& after, const QString& joined, int limit)
{
    const int length = ui::text::graphemeCount(joined);
    return length <= limit || length <= ui::text::graphemeCount(before + after);
}

} // namespace

TextAreaEdit TextAreaEdit::decide(const QString& current, ui::TextRange range, const QString& replacement,
                                  bool composing, int limit, TextAreaRules rules)
{
    if (composing)
        return {};
    if (rules == TextAreaRules::handMade && replacement == QLatin1String("\n"))
        return {Kind::endEditing, {}};
    const qsizetype location = std::clamp<qsizetype>(range.location, 0, current.size());
    const qsizetype length = std::clamp<qsizetype>(range.length, 0, current.size() - location);
    QString next = current;
    next.replace(location, length, replacement);
    if (rules == TextAreaRules::formRow) {
        const QString before = current.left(location);
        const QString after = current.mid(location + length);
        if (formRowTakes(before, after, next, limit))
            return {};
        return cutWhereItGoes(before, replacement, after, limit);
    }
    if (ui::text::graphemeCount(next) <= limit)
        return {};
    return {Kind::replace, ui::text::prefixGraphemes(current + replacement, limit)};
}

TextAreaEdit TextAreaEdit::afterChange(const QString& previous, const QString& next, int limit, TextAreaRules rules)
{
    if (rules == TextAreaRules::handMade) {
        if (ui::text::graphemeCount(next) <= limit)
            return {};
        return {Kind::replace, ui::text::prefixGraphemes(next, limit)};
    }
    if (ui::text::graphemeCount(next) <= limit)
        return {};
    // What came in is what lies between the parts the two texts share at their ends.
    qsizetype head = 0;
    const qsizetype shorter = std::min(previous.size(), next.size());
    while (head < shorter && previous[head] == next[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && previous[previous.size() - 1 - tail] == next[next.size() - 1 - tail])
        ++tail;
    // Never part a surrogate pair between the shared ends and what came in.
    if (head > 0 && next[head - 1].isHighSurrogate())
        --head;
    if (tail > 0 && next[next.size() - tail].isLowSurrogate())
        --tail;
    const QString before = next.left(head);
    const QString after = next.right(tail);
    if (formRowTakes(before, after, next, limit))
        return {};
    return cutWhereItGoes(before, next.mid(head, next.size() - head - tail), after, limit);
}

QString TextAreaEdit::counterText(const QString& text, int limit)
{
    return QStringLiteral("%1/%2").arg(ui::text::graphemeCount(text)).arg(limit);
}

void showTextAreaLimitToast(ui::ViewController* screen, const QString& message)
{
    if (screen)
        showToast(screen, message);
}

} // namespace app
