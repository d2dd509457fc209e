#pragma once

#include "app/core/AppResponse.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace ui {
class ViewController;
}

namespace app {

// The newest published build of the client, as the server reports it. Every field is lenient:
// one of another JSON type is left out, never failing the record. The update text comes from
// the server's key "v_meno".
struct Version {
    std::optional<QString> v_title;
    std::optional<qint64> v_number;
    std::optional<QString> v_address;
    std::optional<qint64> id;
    std::optional<QString> v_memo;
    QString v_connect;
    QString v_edition = QStringLiteral("ios");
    OA_FIELDS(Version, OA_LENIENT(v_title), OA_LENIENT(v_number), OA_LENIENT(v_address),
              lenientField("v_meno", &Self::v_memo))
};

// A code-1 reply of the version query: the record under "version".
struct VersionReply {
    Version version;
    OA_FIELDS(VersionReply, OA_FIELD(version))
};

// The record under "version" of a code-1 reply; nothing when "version" is missing or not an
// object.
std::optional<Version> readVersionReply(const Json& reply);

// Asks "/main/QueryVersion" for the newest build of an edition; a reply without a "version"
// object fails with -1 "数据错误!!!".
void queryVersion(const QString& edition, std::function<void(const Version&)> success,
                  Failure failure);

// The comparison both the sign-in screen and the home page run: keeps the record as the only
// element of `versions`, and when the installed build is older, presents "更新提示" over the
// screen; its "确认" opens the download address outside the application (http/https only).
void checkAppVersion(ui::ViewController* screen, std::vector<Version>& versions,
                     const Version& version, qint64 installedBuild);

} // namespace app
