#pragma once

#include "app/contacts/ChangyongStore.h"

namespace app {

// The frequent-agent list: "changyongagentList.plist", root key "changyongagentList". The agent
// address book of the contacts screens saves into it as well, so it stays header-only.
class ChangyongagentDataModel : public ChangyongStore {
public:
    ChangyongagentDataModel()
        : ChangyongStore(QStringLiteral("changyongagentList.plist"), QStringLiteral("changyongagentList"))
    {
    }
};

} // namespace app
