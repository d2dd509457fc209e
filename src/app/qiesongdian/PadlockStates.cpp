#include "app/qiesongdian/PadlockStates.h"

namespace app {

PadlockStates& PadlockStates::shared()
{
    static PadlockStates states;
    return states;
}

void PadlockStates::heard(const QString& lockId, bool open)
{
    if (!lockId.isEmpty())
        m_open.insert(lockId, open);
}

std::optional<bool> PadlockStates::saysOpen(const QString& lockId) const
{
    const auto it = m_open.constFind(lockId);
    if (it == m_open.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace app
