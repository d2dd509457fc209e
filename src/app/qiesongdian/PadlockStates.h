#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace app {

// What each padlock last said of itself while the program runs, by lock id: open or closed. The
// padlock's own word stands over the lock server's record, whichever form is on screen, because
// a refused report leaves the record behind the padlock (an open never recorded, or a close never
// recorded) and a form closed and opened again must neither hide an open padlock nor hold a
// piece whose padlock is closed.
class PadlockStates {
public:
    static PadlockStates& shared();

    // A reply of the padlock `lockId` ("" is nobody's id and is not kept).
    void heard(const QString& lockId, bool open);
    // The padlock's last word, true for open; nothing when it has not answered in this run.
    std::optional<bool> saysOpen(const QString& lockId) const;
    void clear() { m_open.clear(); }

private:
    QHash<QString, bool> m_open;
};

} // namespace app
