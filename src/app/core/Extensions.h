#pragma once

#include <QString>
#include <QUrl>

#include <map>
#include <optional>

namespace app {

// A URL's query as key -> value: pieces split on "&", each piece split on "="; only a piece of
// exactly two non-empty parts counts. Keys stay as written; values are percent-decoded, except a
// value with a malformed escape ("%g0", "%2G", a "%" near the end) or one that does not decode
// to UTF-8, which is kept as written. A later key replaces an earlier one.
std::map<QString, QString> queryParameters(const QUrl& url);
std::map<QString, QString> queryParameters(const QString& query);

// A text as an address: "http://" is put in front when it holds no "://"; a text the URL parser
// refuses is tried once more with everything after "://" percent-encoded for a query.
std::optional<QUrl> toURL(const QString& text);

// `length` user-perceived characters from character `start`, or nothing when the start is not
// before the end, the length is below 1, or the range passes the end.
std::optional<QString> substring(const QString& text, int start, int length);

// The number of user-perceived characters (an emoji, a letter with its accents: one each), the
// count length checks of typed input go by.
int characterCount(const QString& text);

} // namespace app
