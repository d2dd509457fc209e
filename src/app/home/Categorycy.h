#pragma once

#include "app/core/DecodeModel.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace app {

// One category button of the home page, as the package's "categorycy.json" lists it. A
// non-empty `url` makes the button open that page instead of its fixed screen.
struct Categorycy {
    std::optional<QString> imageicon;
    std::optional<QString> labeltext;
    std::optional<QString> url;
    std::optional<QString> id;
    OA_FIELDS(Categorycy, field("pic", &Self::imageicon), field("name", &Self::labeltext),
              OA_FIELD(url), OA_FIELD(id))
};

// The file's text as a list, or nothing when it is not a JSON array of category objects.
std::optional<std::vector<Categorycy>> decodeCategorycyFile(const QByteArray& bytes);

// Reads "categorycy.json" from the package. The file ships with the program, so a missing or
// malformed one is a broken build and stops the program ("JSON File Fetch Failed",
// "JSON Decode Failed").
std::vector<Categorycy> loadCategorycy();

} // namespace app
