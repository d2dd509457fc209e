#pragma once

#include "app/contacts/DirectoryViewController.h"

namespace app {

// The address book of the workbench (browse mode, "2") and of the frequent-reviewer list
// (select mode, "1"): "/main/allHREmployee", 180 s, the frequent-reviewer list.
class ContactViewController : public DirectoryViewController {
    Q_OBJECT
public:
    explicit ContactViewController(QObject* parent = nullptr);
};

} // namespace app
