#pragma once

namespace app {

// Registers "form-rows" (and "form-rows-end", scrolled to its end): a sample form with every
// row, header and footer kind, in the snapshot tool.
void registerFormSnapshots();

} // namespace app
