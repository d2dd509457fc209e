/*
 * Decodes the server's newest build record, queries it for an edition, and compares it with the
 * installed build. queryVersion unwraps VersionReply and passes on only the inner Version.
 * checkAppVersion stores that record and, when an update is due, presents an alert whose button
 * opens the download address.
 */
#include "app/account/Version.h"

#include "app/account/ExternalUrl.h"
#include "app/core/Request.h"
#include "platform/ui/AlertController.h"

#include <QUrl>

namespace app {

std::optional<Version> readVersionReply(const Json& reply)
{
    // A record that fails to decode, for example one with no "version" object, gives nothing.
    const auto record = decodeModel<VersionReply>(reply);
    if (!record)
        return std::nullopt;
    return record->version;
}

void queryVersion(const QString& edition, std::function<void(const Version&)> success,
                  Failure failure)
{
    postRecord<VersionReply>(
        QStringLiteral("/main/QueryVersion"), {{"edition", edition.toStdString()}},
        [success = std::move(success)](const VersionReply& reply) { success(reply.version); },
        std::move(failure));
}

void checkAppVersion(ui::ViewController* screen, std::vector<Version>& versions,
                     const Version& version, qint64 installedBuild)
{
    versions = {version};
    // A missing published number counts as 0, so there is no alert then. For example, installed
    // build 12 against published 13 shows the alert, while 13 against 13 does not. `versions` is
    // replaced in every case, even without a screen.
    if (!screen || installedBuild >= versions.front().v_number.value_or(0))
        return;
    // A record without an update text falls back to "请更新到新版本".
    const QString message = versions.front().v_memo.value_or(QStringLiteral("请更新到新版本"));
    const QString address = versions.front().v_address.value_or(QString());
    auto* alert = new ui::AlertController(QStringLiteral("更新提示"), message);
    alert->addAction(QStringLiteral("确认"), ui::AlertController::ActionStyle::Default, [address] {
        // The address is parsed strictly; when it is empty or invalid, the tap only closes the
        // alert.
        const QUrl url(address, QUrl::StrictMode);
        if (!address.isEmpty() && url.isValid())
            openExternalUrl(url);
    });
    screen->present(alert);
}

} // namespace app
