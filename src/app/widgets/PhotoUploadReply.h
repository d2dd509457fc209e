#pragma once

#include "app/core/DecodeModel.h"

#include <QString>

#include <optional>

namespace app {

// What became of a photo upload, in the order the reply is read.
struct PhotoUploadResult {
    enum class Kind {
        uploaded,       // a non-empty address came back
        emptyAddress,   // the reply decoded, with no address
        networkError,   // no reply, or a body that is not JSON
        replyError,     // not an object, or no usable "code"
        decodeError,    // an object that is not an upload reply
        notSent,        // the photo file could not be read into a request
        superseded,     // the photo was replaced while its upload was on its way
    };
    Kind kind = Kind::networkError;
    QString httpurl;    // for uploaded

    // The toast for the user; empty for a superseded upload.
    QString message() const;
};

// Reads an upload reply (the parsed body, or nothing after a transport failure). The reply's
// "code" is only checked to be usable, never compared: a non-empty "httpurl" means uploaded.
PhotoUploadResult readPhotoUploadReply(const std::optional<Json>& reply);

// The reply as the console may show it: its code and the names of its keys, no value.
QString uploadReplySummary(const std::optional<Json>& reply);

// The most an upload reply may hold (a few short texts); a longer one is no reply.
inline constexpr qint64 kUploadReplyMaxBytes = 64 * 1024;
// An address without its query (which may carry an access key).
QString withoutQuery(const QString& address);

} // namespace app
