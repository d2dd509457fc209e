#pragma once

#include "platform/ui/ScrollViewDelegate.h"

#include <QStringList>

namespace app {

// How a form receives its agent pick: two texts, the agent's name and company.
class changyongagentDelegate : public ui::WeakProtocol {
public:
    virtual void selectChangyongagent(const QStringList& picks) = 0;
};

} // namespace app
