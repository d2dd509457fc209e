#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <string>

namespace app {

// The first non-empty piece of a ","-joined per-line value (a form's first line), or empty.
QString firstLinePiece(const std::optional<QString>& joined);

// The small text helpers every form uses on records, rows and request bodies.
namespace formtext {

// An absent text as the empty text.
inline QString orEmpty(const std::optional<QString>& text)
{
    return text.value_or(QString());
}
inline std::string utf8(const QString& text)
{
    return text.toStdString();
}
// The non-empty parts of a ","-joined value, in order.
QStringList commaParts(const std::optional<QString>& joined);
// parts[index], or the empty text past the end.
QString partOr(const QStringList& parts, int index);

// What a row holds: a label row's subtitle, a field row's text; empty when absent.
template <class Row>
QString shownValue(const Row& row)
{
    return row.subTitle.value_or(QString());
}
template <class Row>
QString typedValue(const Row& row)
{
    return row.text.value_or(QString());
}

} // namespace formtext

} // namespace app
