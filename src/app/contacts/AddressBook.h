#pragma once

#include "app/core/AppResponse.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace net {
class HttpSession;
}

namespace app {

// One employee of the all-employee directory as the server sends it. Every key is optional; a
// value that is not a text fails the record, and with it the whole list.
struct AddressBook {
    std::optional<QString> company;
    std::optional<QString> name;
    std::optional<QString> number;
    std::optional<QString> dept;
    OA_FIELDS(AddressBook, field("username", &Self::name), field("jobnumber", &Self::number),
              field("ou1", &Self::company), field("ou2", &Self::dept))

    bool operator==(const AddressBook&) const = default;
};

// The list as JSON text, present fields only, each object's keys in the order "username",
// "jobnumber", "ou1", "ou2" (the form the employee picker caches).
QByteArray encodeAddressBooks(const std::vector<AddressBook>& list);

// The two directory screens' request: one of its own, not the shared request road.
struct DirectoryRequest {
    QString path;                     // "/main/allHREmployee" or "/main/allHRnEmployee"
    Json parameters = Json::object();
    double timeoutSeconds = 180;
    bool loadCached = true;           // false: ignore stored replies
};

// The parameters sent: the caller's, "verson" set to "ios", then the session's "mobile" and
// "token" where the caller gave none; no device parameters.
Json directoryParameters(Json parameters);

// Posts the request form-encoded on a new session and returns that session, which the caller
// keeps until the reply arrives (the reply is lost with it). The reply goes through the shared
// reply handling; code 9 also clears the session's token.
std::unique_ptr<net::HttpSession> requestDirectory(const DirectoryRequest& request, Success success,
                                                   Failure failure);

// The employees under "checkitems"; absent, null or undecodable fails with -1 "数据错误!!!".
void parseDirectory(const AppResponse& response, const Failure& failure,
                    const std::function<void(std::vector<AddressBook>)>& success);

} // namespace app
