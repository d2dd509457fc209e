#include "app/formmakers/LimitedTextArea.h"

#include "app/core/Toasts.h"
#include "platform/ui/TextUtils.h"
#include "platform/ui/ViewController.h"

#include <algorithm>

namespace app {

namespace {

// `before` + as much of `incoming` as the limit leaves room for + `after`, the cursor behind what
// was kept. Counting the joined text catches a kept part that merges with its neighbours.
TextAreaEdit cutWhereItGoes(const QString& before, const QString& incoming, const QString& after, int limit)
{
    int kept = std::max(0, limit - ui::text::graphemeCount(before + after));
    QString inserted = ui::text::prefixGraphemes(incoming, kept);
    while (!inserted.isEmpty() && ui::text::graphemeCount(before + inserted + after) > limit)
        inserted = ui::text::prefixGraphemes(inserted, --kept);
    const QString text = before + inserted + after;
    if (ui::text::graphemeCount(text) > limit)   // what was there was over the limit already
        return {TextAreaEdit::Kind::replace, ui::text::prefixGraphemes(text, limit)};
    return {TextAreaEdit::Kind::replace, text, int(before.size() + inserted.size())};
}

// Under the form row's rules a text already past the limit (a scanned code is taken whole) may
// be edited but not grow: deleting from it never cuts what is left.
int formRowRoom(const QString& current, int limit)
{
    return std::max(limit, int(ui::text::graphemeCount(current)));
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
        const int room = formRowRoom(current, limit);
        if (ui::text::graphemeCount(next) <= room)
            return {};
        return cutWhereItGoes(current.left(location), replacement, current.mid(location + length), room);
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
    limit = formRowRoom(previous, limit);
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
    return cutWhereItGoes(next.left(head), next.mid(head, next.size() - head - tail), next.right(tail), limit);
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
