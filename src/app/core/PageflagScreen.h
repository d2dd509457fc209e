#pragma once

#include <QString>

namespace app {

// A list screen that opens in one of two modes, chosen by its opener before it is shown:
// "1" picks entries for the opener, any other value (in practice "2") browses or keeps the
// list. The frequent-reviewer and frequent-agent lists take it; the settings hand it over
// through this setter, so a misspelt name fails to compile instead of going nowhere.
class PageflagScreen {
public:
    virtual ~PageflagScreen() = default;
    virtual void setPageflag(const QString& pageflag) = 0;
};

} // namespace app
