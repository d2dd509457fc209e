#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

namespace app {

// What each padlock last said of itself, by lock id: open or closed. The padlock's own word
// stands over the lock server's record, whichever form is on screen, because a refused report
// leaves the record behind the padlock (an open never recorded, or a close never recorded) and a
// form closed and opened again must neither hide an open padlock nor hold a piece whose padlock
// is closed.
//
// An open word also keeps the pieces whose forms heard it open since it last said closed: a piece
// is never sent, and none of its forms opens another padlock, while a padlock one of its forms
// (the one on screen or one closed before) heard open has not been heard closed since.
//
// The padlocks last heard open, with their pieces, outlive the program: they are written to a
// file as soon as the open is heard and dropped from it when the padlock is heard closed, so a
// restart, a sign-out or another account on the phone finds them again. The file holds lock ids
// and pieces only. A closed word lasts for the run alone: after a restart the lock server's
// record stands for such a padlock again, as for one never heard, and a stale "closed" can never
// hide a padlock opened since.
class PadlockStates {
public:
    // The program's states, kept in "padlocks.json" in the application's documents folder and
    // read from there on first use.
    static PadlockStates& shared();
    // Drops the program's states without touching their file: the next shared() reads the file
    // again, as a program just started does.
    static void resetShared();

    // States kept in the file `filePath`, read from it now. A missing file is no padlock heard;
    // one that cannot be read or is not what this class writes counts as none either, with a
    // warning on the console. An empty path keeps nothing on disk.
    explicit PadlockStates(QString filePath = QString());

    // A reply of the padlock `lockId` ("" is nobody's id and is not kept), heard by a form of
    // the piece `piece` ("" for none).
    void heard(const QString& lockId, bool open, const QString& piece = QString());
    // The padlock's last word, true for open; nothing when it has not answered.
    std::optional<bool> saysOpen(const QString& lockId) const;
    // Whether a form of `piece` heard a padlock open that has not been heard closed since.
    bool anyHeardOpenBy(const QString& piece) const;
    // Forgets every padlock, in the file too.
    void clear();

    const QString& filePath() const { return m_filePath; }

private:
    struct Word {
        bool open = false;
        QSet<QString> pieces;   // the pieces whose forms heard it open since it last said closed
    };

    void load();
    void save() const;

    QString m_filePath;
    QHash<QString, Word> m_words;
};

} // namespace app
