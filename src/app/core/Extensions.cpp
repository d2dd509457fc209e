/*
 * Provides text helpers for addresses and typed input: a query parser that percent-decodes values
 * only when that is safe, a lenient text-to-URL conversion with one encoded retry, and counting
 * and slicing by grapheme through QTextBoundaryFinder. The QUrl overload of queryParameters passes
 * the fully encoded query to the QString overload, so decoding happens in one place.
 */
#include "app/core/Extensions.h"

#include <QTextBoundaryFinder>

#include <vector>

namespace app {

std::map<QString, QString> queryParameters(const QUrl& url)
{
    if (!url.hasQuery())
        return {};
    // FullyEncoded leaves escapes in place so that the string overload decodes each value exactly
    // once.
    return queryParameters(url.query(QUrl::FullyEncoded));
}

namespace {

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Every "%" starts two hexadecimal digits.
bool wellFormedEscapes(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'%')
            continue;
        // The two digits must lie inside the text: "ab%4" fails because i is 2, and 2 + 2 is not
        // below the size of 4.
        if (i + 2 >= text.size())
            return false;
        if (!isHexDigit(text[i + 1]) || !isHexDigit(text[i + 2]))
            return false;
        i += 2;
    }
    return true;
}

} // namespace

std::map<QString, QString> queryParameters(const QString& query)
{
    std::map<QString, QString> result;
    for (const QString& piece : query.split(u'&', Qt::SkipEmptyParts)) {
        // Empty parts are dropped, so "a=" and "=b" are skipped, "a=b=c" has three parts and is
        // skipped, and "a==b" counts as key "a" with value "b".
        const QStringList parts = piece.split(u'=', Qt::SkipEmptyParts);
        if (parts.size() != 2)
            continue;
        if (!wellFormedEscapes(parts[1])) {
            result[parts[0]] = parts[1];
            continue;
        }
        const QByteArray raw = parts[1].toUtf8();
        // Only "%XX" escapes are decoded; a "+" stays a plus sign and does not become a blank.
        const QByteArray decoded = QByteArray::fromPercentEncoding(raw);
        // A value that does not decode to UTF-8 is kept as written.
        const QString value = QString::fromUtf8(decoded);
        // Bytes that are not UTF-8 turn into replacement characters, so the round trip differs:
        // "%FF" decodes to byte FF, re-encodes as EF BF BD, and the raw "%FF" is kept.
        const bool valid = value.toUtf8() == decoded;
        // Assigning through the map lets the last duplicate key win.
        result[parts[0]] = valid ? value : parts[1];
    }
    return result;
}

namespace {

std::optional<QUrl> strictUrl(const QString& text)
{
    QUrl url(text, QUrl::StrictMode);
    // A parsed address without a scheme is refused. toURL adds one before calling this, so only a
    // caller passing an empty scheme such as "://x" reaches this refusal.
    if (!url.isValid() || url.scheme().isEmpty())
        return std::nullopt;
    // Characters a strict address never holds raw.
    for (const QChar c : text)
        if (c.isSpace() || c.unicode() > 0x7e || c == u'"' || c == u'<' || c == u'>' || c == u'\\'
            || c == u'^' || c == u'`' || c == u'{' || c == u'|' || c == u'}')
            return std::nullopt;
    return url;
}

} // namespace

std::optional<QUrl> toURL(const QString& text)
{
    QString address = text;
    if (!address.contains(QStringLiteral("://")))
        address.prepend(QStringLiteral("http://"));
    if (auto url = strictUrl(address))
        return url;
    // After the prefix step the address always holds "://", so this points just past the marker
    // and the scheme stays raw.
    const int split = address.indexOf(QStringLiteral("://")) + 3;
    const QString head = address.left(split);
    // Keep the characters a query may hold, encode the rest (blanks, CJK, quotes...).
    const QByteArray tail = address.mid(split).toUtf8().toPercentEncoding("!$&'()*+,;=:@/?-._~%#");
    return strictUrl(head + QString::fromLatin1(tail));
}

int characterCount(const QString& text)
{
    int count = 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // The loop counts the start of each grapheme. Empty text gives 0, and an "e" followed by a
    // combining accent counts as 1.
    for (qsizetype p = 0; p >= 0 && p < text.size(); p = finder.toNextBoundary())
        ++count;
    return count;
}

std::optional<QString> substring(const QString& text, int start, int length)
{
    std::vector<qsizetype> bounds;   // start offsets of each character, then the end
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype p = 0; p >= 0 && p < text.size(); p = finder.toNextBoundary())
        bounds.push_back(p);
    // The end offset is appended so that bounds[start + length] exists whenever the range ends on
    // the last character.
    bounds.push_back(text.size());
    const qsizetype count = qsizetype(bounds.size()) - 1;
    // With "abc", where count is 3, start 1 and length 2 give "bc", while length 3 gives nothing
    // because 4 > 3. Empty text never yields a substring. The widening to qsizetype keeps a large
    // length from overflowing int.
    if (start < 0 || start >= count || length < 1 || qsizetype(start) + length > count)
        return std::nullopt;
    return text.mid(bounds[start], bounds[start + length] - bounds[start]);
}

} // namespace app
