#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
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
//
// Another copy of the program may keep its own words in the same file. A write therefore never
// writes this copy's map over the file: under the file's lock it reads what the file holds now
// and changes only what this copy heard since its last write (a padlock heard open adds its
// pieces to that padlock's entry; one heard closed drops that entry alone, whoever added it).
// What this copy read earlier, and another copy has dropped since, is not written back.
// Before a check that another copy's word could change (may a padlock open, may a piece be sent)
// readAgain() takes in what the file holds now.
//
// A word the file did not take (a folder that cannot be written, a full disk) stays in memory,
// where the run's guard holds as before, and is written with the next word or the next
// saveUnsaved(); while it is an open word, openWordsKept() says so and the screen tells the user.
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
    // the piece `piece` ("" for none). Written at once, with every earlier word the file did not
    // take.
    void heard(const QString& lockId, bool open, const QString& piece = QString());
    // Tries again to write the words the file did not take; nothing to do when it took them all.
    void saveUnsaved();
    // Reads the file again, under its lock, and takes its word for every padlock this copy has
    // no unwritten word of: a padlock another copy heard open, with its pieces, and the end of
    // one another copy heard closed since. A file that is missing or cannot be read changes
    // nothing here, with a warning when it cannot be read.
    void readAgain();
    // False while a padlock this copy heard open, and not heard closed since, is not in the file:
    // quitting now would lose it.
    bool openWordsKept() const;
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

    // What this copy heard of a padlock since the file last took its words: a close drops the
    // padlock's entry, an open (after it, when both) adds its pieces to the entry.
    struct Change {
        bool dropped = false;
        bool open = false;
        QSet<QString> pieces;
    };
    using HeardOpen = QHash<QString, QSet<QString>>;   // the file's content: lock id -> pieces

    void load();
    std::optional<HeardOpen> parse(const QByteArray& bytes) const;
    static QByteArray serialize(const HeardOpen& heardOpen);
    // Writes `change` of what the file holds now; false, with a warning, when the file cannot be
    // updated.
    bool updateFile(const std::function<void(HeardOpen&)>& change) const;

    QString m_filePath;
    QHash<QString, Word> m_words;
    QHash<QString, Change> m_unsaved;
};

} // namespace app
