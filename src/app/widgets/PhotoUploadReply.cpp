/*
 * Turns the parsed body of a photo upload reply into a PhotoUploadResult, checking in turn for no
 * reply, a non-object or unusable code, a failed decode and an empty address, and gives each
 * outcome its toast; it also makes log-friendly forms of a reply and of an address.
 */
#include "app/widgets/PhotoUploadReply.h"

#include "app/core/AppResponse.h"
#include "app/core/ImageResutdata.h"

#include <QStringList>
#include <QUrl>

namespace app {

QString PhotoUploadResult::message() const
{
    switch (kind) {
    case Kind::uploaded: return QStringLiteral("图片上传成功!");
    case Kind::emptyAddress: return QStringLiteral("上传失败!");
    case Kind::networkError: return QStringLiteral("网络错误!");
    case Kind::replyError: return QStringLiteral("返回数据错误!");
    case Kind::decodeError: return QStringLiteral("数据错误!");
    case Kind::notSent: return QStringLiteral("上传失败!");
    // A superseded upload shows no toast, so the caller gets an empty text.
    case Kind::superseded: return {};
    }
    return {};
}

PhotoUploadResult readPhotoUploadReply(const std::optional<Json>& reply)
{
    using Kind = PhotoUploadResult::Kind;
    if (!reply)
        return {Kind::networkError, {}};
    // A reply without a usable code is rejected before decoding; the code's value itself is never
    // compared.
    if (!reply->is_object() || !AppResponse::from(*reply))
        return {Kind::replyError, {}};
    const auto record = decodeModel<ImageResutdata>(*reply);
    if (!record)
        return {Kind::decodeError, {}};
    // A missing httpurl counts the same as an empty one.
    const QString address = record->httpurl.value_or(QString());
    if (address.isEmpty())
        return {Kind::emptyAddress, {}};
    return {Kind::uploaded, address};
}

QString withoutQuery(const QString& address)
{
    const qsizetype query = address.indexOf(u'?');
    // Example: "a/p.jpg?key=1" becomes "a/p.jpg?***"; an address without '?' comes back as is.
    return query < 0 ? address : address.left(query) + QStringLiteral("?***");
}

QString uploadReplySummary(const std::optional<Json>& reply)
{
    if (!reply)
        return QStringLiteral("null");
    if (!reply->is_object())
        return QStringLiteral("not an object");
    QStringList keys;
    // Only key names are collected, never their values.
    for (const auto& [key, value] : reply->items())
        keys << QString::fromStdString(key);
    const auto response = AppResponse::from(*reply);
    return QStringLiteral("code %1 keys [%2]")
        .arg(response ? QString::number(response->code) : QStringLiteral("none"), keys.join(u','));
}

} // namespace app
