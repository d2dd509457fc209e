#pragma once

#include <optional>

namespace app {

// The room the hovering-header manager keeps for its title bar below every collection view's
// content: once set (greater than 0), every flow layout in the process reports a content height
// of at least its collection view's height less the allowance, so that a short page can still
// scroll its header away. Unset until a manager sets it; it stays set after the manager is gone.
std::optional<double> paging_contentSizeAllowance();
void setPaging_contentSizeAllowance(std::optional<double> allowance);

// Installs the flow layouts' content-size hook that applies the allowance; once per process.
void installContentSizeHook();

} // namespace app
