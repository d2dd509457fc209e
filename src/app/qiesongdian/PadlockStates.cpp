#include "app/qiesongdian/PadlockStates.h"

namespace app {

PadlockStates& PadlockStates::shared()
{
    static PadlockStates states;
    return states;
}

void PadlockStates::heard(const QString& lockId, bool open, const QString& piece)
{
    if (lockId.isEmpty())
        return;
    Word& word = m_words[lockId];
    if (!open)
        word.pieces.clear();
    else if (!piece.isEmpty())
        word.pieces.insert(piece);
    word.open = open;
}

std::optional<bool> PadlockStates::saysOpen(const QString& lockId) const
{
    const auto it = m_words.constFind(lockId);
    if (it == m_words.constEnd())
        return std::nullopt;
    return it->open;
}

bool PadlockStates::anyHeardOpenBy(const QString& piece) const
{
    if (piece.isEmpty())
        return false;
    for (const Word& word : m_words)
        if (word.open && word.pieces.contains(piece))
            return true;
    return false;
}

} // namespace app
