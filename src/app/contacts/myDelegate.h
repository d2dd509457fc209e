#pragma once

#include "platform/ui/ScrollViewDelegate.h"

#include <QStringList>

namespace app {

// How an address book in select mode hands back the names it ticked, after it has saved the
// frequent list.
class myDelegate : public ui::WeakProtocol {
public:
    virtual void selectContacts(const QStringList& names) = 0;
};

} // namespace app
