#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace platform {

// A small file that more than one copy of the program changes. An update holds a lock on a file
// beside it ("<path>.lock") from its read to its write, so a change another copy makes in between
// is never written over, and replaces the file whole: a crash or a full disk mid-write leaves the
// last whole file. The lock is the system's advisory lock on the lock file, which a copy that
// dies holding it lets go at once; the lock file itself stays. Reading the file outside an update
// needs no lock: it is always one whole version.
//
// Everything runs on the calling thread; an update waits at most lockWait() for another copy.
class SharedFile {
public:
    explicit SharedFile(QString path);

    // The new bytes for what the file holds now (nothing when there is no file), or nothing to
    // leave the file as it is.
    using Change = std::function<std::optional<QByteArray>(const std::optional<QByteArray>& current)>;

    // Locks, reads the file, hands its bytes to `change` and writes what it gives (bytes equal to
    // the current ones are not written again). At most `readLimit` + 1 bytes are read: a file over
    // the limit reads as longer than it, without being read whole. The folder is made when
    // missing. False, with errorString(), when the lock, the read or the write failed: the file is
    // then as it was.
    bool update(qint64 readLimit, const Change& change);
    QString errorString() const { return m_error; }

    const QString& path() const { return m_path; }
    QString lockPath() const { return m_path + QStringLiteral(".lock"); }

    // How long an update waits for another copy's lock before it fails.
    int lockWaitMs() const { return m_lockWaitMs; }
    void setLockWaitMs(int ms) { m_lockWaitMs = ms; }

private:
    bool fail(const QString& why);

    QString m_path;
    QString m_error;
    int m_lockWaitMs = 2000;
};

} // namespace platform
