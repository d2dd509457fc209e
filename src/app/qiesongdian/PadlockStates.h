#pragma once

#include <QSet>
#include <QString>

namespace app {

// What each padlock last said of itself while the program runs, by lock id. A padlock heard open
// stays known open, whatever the lock server recorded and whichever form is on screen, until the
// padlock itself says it is closed: a refused report or a form closed and opened again must not
// hide an open padlock.
class PadlockStates {
public:
    static PadlockStates& shared();

    // A reply of the padlock `lockId` ("" is nobody's id and is not kept).
    void heard(const QString& lockId, bool open);
    bool isKnownOpen(const QString& lockId) const { return m_open.contains(lockId); }
    void clear() { m_open.clear(); }

private:
    QSet<QString> m_open;
};

} // namespace app
