#pragma once

#include "app/core/DecodeModel.h"

#include <QString>

#include <optional>

namespace app {

// The upload reply of a photo. "code" is a text here and "success" a boolean.
struct ImageResutdata {
    std::optional<bool> success;
    std::optional<QString> filePath;
    std::optional<QString> fileName;
    std::optional<QString> fileType;
    std::optional<QString> httpurl;
    std::optional<QString> token;
    std::optional<QString> msg;
    std::optional<QString> code;

    static auto fields()
    {
        using T = ImageResutdata;
        return std::make_tuple(field("success", &T::success), field("filePath", &T::filePath),
                               field("fileName", &T::fileName), field("fileType", &T::fileType),
                               field("httpurl", &T::httpurl), field("token", &T::token),
                               field("msg", &T::msg), field("code", &T::code));
    }
};

} // namespace app
