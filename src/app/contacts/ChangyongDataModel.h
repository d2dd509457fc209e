#pragma once

#include "app/contacts/ChangyongStore.h"

namespace app {

// The frequent-reviewer list: "changyongList.plist", root key "changyongList".
class ChangyongDataModel : public ChangyongStore {
public:
    ChangyongDataModel()
        : ChangyongStore(QStringLiteral("changyongList.plist"), QStringLiteral("changyongList"))
    {
    }
};

} // namespace app
