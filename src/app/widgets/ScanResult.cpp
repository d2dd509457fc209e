/*
 * Turns scan payloads into page addresses. A JSON text is parsed without exceptions into an
 * object. Addresses get the shared user's username, ou1 and ou2 appended as percent-encoded query
 * values, and an absent value is sent empty.
 */
#include "app/widgets/ScanResult.h"

#include "app/core/User.h"
#include "platform/foundation/Log.h"

#include <QUrl>

namespace app {

namespace {

QString encoded(const QString& value)
{
    // toPercentEncoding keeps only unreserved characters, so "&", "=" and a space become %26, %3D
    // and %20.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString userValues()
{
    const User& user = User::shared();
    return QStringLiteral("&username=") + encoded(user.username().value_or(QString()))
           + QStringLiteral("&ou1=") + encoded(user.ou1().value_or(QString()))
           + QStringLiteral("&ou2=") + encoded(user.ou2().value_or(QString()));
}

} // namespace

Json dictionaryFromJSONString(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // The false argument turns off exceptions: malformed input yields a discarded value instead of
    // a throw.
    Json parsed = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (parsed.is_discarded()) {
        platform::log::info(QStringLiteral("The data couldn't be read because it isn't in the correct format."));
        return Json::object();
    }
    // Valid JSON that is an array or a scalar is not logged, only replaced by an empty object.
    if (!parsed.is_object())
        return Json::object();
    return parsed;
}

QString notesPageAddress(const ScanResult& payload)
{
    return QStringLiteral("http://") + payload.server + QLatin1Char('/') + payload.db + QLatin1Char('/')
           + payload.form + QStringLiteral("?key=") + encoded(payload.key) + QStringLiteral("&dyYN=")
           + encoded(payload.dyYN) + userValues();
}

QString addressWithUserValues(const QString& text)
{
    // The user values begin with "&", so they go straight after the text with no "?" added.
    return text + userValues();
}

} // namespace app
