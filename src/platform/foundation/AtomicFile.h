#pragma once

#include <QByteArrayView>
#include <QString>

namespace platform {

// One file of the user's data, replaced whole. The new bytes go to "<file>.tmp" beside it, every
// one of them checked, are synced to the disk, and only then take the file's place; the folder is
// synced after that, so a power cut cannot bring the old file back. A write that fails at any
// step (a full disk, a file size limit, a folder that cannot be written) leaves the old file as
// it was, removes what it wrote and says why: the caller hears of it, never of a success.
//
// The file is the user's alone (0600), and so is every folder a write makes on the way to it
// (0700); folders already there keep what they are. A "<file>.tmp" that a write cut short by a
// crash left behind is taken over by the next write of the same file; anything else found there
// (a link, a pipe, a socket, an empty folder, a second name of another file) is taken away first,
// never written through or waited on, and a folder with something in it fails the write. Writes
// of one file, from threads of this program or from another copy of it, take turns on a lock
// held on "<file>.tmp".
class AtomicFile {
public:
    explicit AtomicFile(QString path);

    // Replaces the file with `bytes`, making its folder when missing. False, with errorString(),
    // when the file is not replaced, or when it is but cannot be made to last.
    bool write(QByteArrayView bytes);
    QString errorString() const { return m_error; }

    const QString& path() const { return m_path; }
    QString temporaryPath() const { return m_path + QStringLiteral(".tmp"); }

    // Makes `folder` and every missing folder above it, each readable by the user alone. False,
    // with a reason in `error` when given, when `folder` is not a folder afterwards.
    static bool makeFolder(const QString& folder, QString* error = nullptr);

private:
    bool fail(const QString& what, int error);

    QString m_path;
    QString m_error;
};

} // namespace platform
