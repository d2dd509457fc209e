#pragma once

#include "platform/ui/ScrollViewDelegate.h"

#include <QStringList>

namespace app {

// How a workflow form receives its reviewer picks: the ticked names, in order (an entry without
// a name counts as the empty text); no job numbers.
class changyongDelegate : public ui::WeakProtocol {
public:
    virtual void selectChangyong(const QStringList& names) = 0;
};

} // namespace app
