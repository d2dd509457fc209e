#include "app/qiesongdian/PadlockStates.h"

namespace app {

PadlockStates& PadlockStates::shared()
{
    static PadlockStates states;
    return states;
}

void PadlockStates::heard(const QString& lockId, bool open)
{
    if (lockId.isEmpty())
        return;
    if (open)
        m_open.insert(lockId);
    else
        m_open.remove(lockId);
}

} // namespace app
