#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

namespace app {

// What each padlock last said of itself while the program runs, by lock id: open or closed. The
// padlock's own word stands over the lock server's record, whichever form is on screen, because
// a refused report leaves the record behind the padlock (an open never recorded, or a close never
// recorded) and a form closed and opened again must neither hide an open padlock nor hold a
// piece whose padlock is closed.
//
// An open word also keeps the pieces whose forms heard it open since it last said closed: a piece
// is never sent, and none of its forms opens another padlock, while a padlock one of its forms
// (the one on screen or one closed before) heard open has not been heard closed since.
class PadlockStates {
public:
    static PadlockStates& shared();

    // A reply of the padlock `lockId` ("" is nobody's id and is not kept), heard by a form of
    // the piece `piece` ("" for none).
    void heard(const QString& lockId, bool open, const QString& piece = QString());
    // The padlock's last word, true for open; nothing when it has not answered in this run.
    std::optional<bool> saysOpen(const QString& lockId) const;
    // Whether a form of `piece` heard a padlock open that has not been heard closed since.
    bool anyHeardOpenBy(const QString& piece) const;
    void clear() { m_words.clear(); }

private:
    struct Word {
        bool open = false;
        QSet<QString> pieces;   // the pieces whose forms heard it open since it last said closed
    };
    QHash<QString, Word> m_words;
};

} // namespace app
