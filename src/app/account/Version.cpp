#include "app/account/Version.h"

#include "app/account/ExternalUrl.h"
#include "app/core/Request.h"
#include "platform/ui/AlertController.h"

#include <QUrl>
#include <limits>

namespace app {

namespace {

std::optional<QString> textAt(const Json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

} // namespace

std::optional<Version> readVersionReply(const Json& reply)
{
    if (!reply.is_object())
        return std::nullopt;
    const auto it = reply.find("version");
    if (it == reply.end() || !it->is_object())
        return std::nullopt;
    const Json& object = *it;
    Version version;
    version.v_address = textAt(object, "v_address");
    version.v_title = textAt(object, "v_title");
    const auto number = object.find("v_number");
    if (number != object.end() && number->is_number_integer()) {
        if (number->is_number_unsigned()) {
            const auto value = number->get<std::uint64_t>();
            if (value <= std::uint64_t(std::numeric_limits<qint64>::max()))
                version.v_number = qint64(value);
        } else {
            version.v_number = number->get<qint64>();
        }
    }
    version.v_memo = textAt(object, "v_meno");
    return version;
}

void queryVersion(const QString& edition, std::function<void(const Version&)> success,
                  Failure failure)
{
    requestFormEncoded(
        QStringLiteral("/main/QueryVersion"), HTTPMethod::post, {{"edition", edition.toStdString()}},
        [success, failure](const AppResponse& response) {
            if (auto version = readVersionReply(response.json))
                success(*version);
            else
                failure(-1, kDecodeErrorMessage);
        },
        failure);
}

void checkAppVersion(ui::ViewController* screen, std::vector<Version>& versions,
                     const Version& version, qint64 installedBuild)
{
    versions = {version};
    if (!screen || installedBuild >= versions.front().v_number.value_or(0))
        return;
    const QString message = versions.front().v_memo.value_or(QStringLiteral("请更新到新版本"));
    const QString address = versions.front().v_address.value_or(QString());
    auto* alert = new ui::AlertController(QStringLiteral("更新提示"), message);
    alert->addAction(QStringLiteral("确认"), ui::AlertController::ActionStyle::Default, [address] {
        const QUrl url(address, QUrl::StrictMode);
        if (!address.isEmpty() && url.isValid())
            openExternalUrl(url);
    });
    screen->present(alert);
}

} // namespace app
