/*
 * Splits ","-joined per-line values into pieces. An absent value behaves as the empty text in
 * every helper.
 */
#include "app/formlist/FormText.h"

namespace app {

QString firstLinePiece(const std::optional<QString>& joined)
{
    if (!joined)
        return {};
    // Empty pieces are skipped. For example, ",,b,c" gives "b", and ",," gives the empty text.
    for (const QStringView piece : QStringView(*joined).split(u','))
        if (!piece.isEmpty())
            return piece.toString();
    return {};
}

namespace formtext {

QStringList commaParts(const std::optional<QString>& joined)
{
    // With Qt::SkipEmptyParts, "a,,b" gives two parts.
    return joined.value_or(QString()).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QString partOr(const QStringList& parts, int index)
{
    return index >= 0 && index < parts.size() ? parts[index] : QString();
}

} // namespace formtext

} // namespace app
