#pragma once

#include <vector>

namespace app {

// Registers the address books and the frequent-reviewer list in the main storyboard under
// their identifiers. Safe to call more than once.
void registerContactsScreens();

// Adds the contacts screens to the snapshot tool's registry, with sample data.
void registerContactsSnapshots();

// A small sample directory (the snapshots' and the agent list snapshot's entries).
struct AddressBook;
std::vector<AddressBook> sampleDirectory();

} // namespace app
