#include "platform/foundation/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// What a write makes at "<file>.tmp", and what a crash leaves there: a plain file with no other
// name. Anything else (a link, a pipe, a folder, a second name of another file) was put there by
// someone else, and writing into it would write somewhere else, or never return.
bool isOwnKind(const struct stat& status)
{
    return S_ISREG(status.st_mode) && status.st_nlink == 1;
}

// How many times one write clears the way before it gives up on something that keeps coming back.
constexpr int kMostClearings = 3;

// The folder of the file, open for the whole write: for its lock, and to sync it once the new
// name is given.
class Folder {
public:
    explicit Folder(const QByteArray& path)
        : m_fd(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
    }
    ~Folder()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    int fd() const { return m_fd; }

    // LOCK_SH, LOCK_EX or LOCK_UN; 0 or the error.
    int lock(int how) const
    {
        int done;
        while ((done = ::flock(m_fd, how)) != 0 && errno == EINTR) {
        }
        return done == 0 ? 0 : errno;
    }

    // Makes a name just given in the folder last. A file system that has no such sync for folders
    // says so with EINVAL: there is nothing more to do there.
    int sync() const { return ::fsync(m_fd) == 0 || errno == EINVAL ? 0 : errno; }

private:
    int m_fd = -1;
};

// Opens "<file>.tmp" for a write, making it when missing, and takes its lock: the descriptor, or
// -1 with the reason in `why`. Opened without following a link and without waiting for a reader
// of a pipe; what stands there that is not a plain file of its own is taken away first (a folder
// only when empty), and the write never goes through it.
//
// The lock is on the temporary file itself. A write that held it before this one may have renamed
// that file over the target meanwhile: the lock then holds the target, not a temporary file, and
// the next one is made. Writes making their file here hold the folder's lock shared, and taking
// something away holds it alone: a write that just made its file here never has it taken away.
int takeTemporary(const Folder& folder, const QString& path, const QString& temporaryPath, QString& why)
{
    const QByteArray temporary = QFile::encodeName(temporaryPath);
    const auto failed = [&](const QString& what, int error) {
        why = QStringLiteral("%1 %2 (%3)").arg(what, path, reason(error));
        folder.lock(LOCK_UN);
        return -1;
    };
    if (const int error = folder.lock(LOCK_SH))
        return failed(QStringLiteral("cannot lock the folder of"), error);
    for (int clearings = 0;;) {
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        const int openError = errno;
        struct stat held {};
        if (fd >= 0 && ::fstat(fd, &held) != 0) {
            const int error = errno;
            ::close(fd);
            return failed(QStringLiteral("cannot write beside"), error);
        }
        if (fd >= 0 && isOwnKind(held)) {
            int locked;
            while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
            }
            if (locked != 0) {
                const int error = errno;
                ::close(fd);
                return failed(QStringLiteral("cannot lock the file beside"), error);
            }
            struct stat named {};
            if (::lstat(temporary.constData(), &named) == 0 && sameFile(held, named)) {
                folder.lock(LOCK_UN);
                return fd;
            }
            ::close(fd);
            continue;
        }
        if (fd >= 0)
            ::close(fd);
        struct stat found {};
        if (fd < 0 && (::lstat(temporary.constData(), &found) != 0 || isOwnKind(found)))
            return failed(QStringLiteral("cannot write beside"), openError);
        if (++clearings > kMostClearings)
            return failed(QStringLiteral("something keeps coming back in the way beside"), EEXIST);

        // Not a file of this kind: away with it, unless a write made one there meanwhile. The
        // link goes, never what it points at; a folder goes only when empty.
        if (const int error = folder.lock(LOCK_EX))
            return failed(QStringLiteral("cannot lock the folder of"), error);
        int removeError = 0;
        if (::lstat(temporary.constData(), &found) == 0 && !isOwnKind(found)) {
            const char* name = temporary.constData();
            const int removed = S_ISDIR(found.st_mode) ? ::rmdir(name) : ::unlink(name);
            if (removed != 0 && errno != ENOENT)
                removeError = errno;
        }
        if (removeError) {
            folder.lock(LOCK_UN);
            why = QStringLiteral("cannot write %1: %2 is in the way and cannot be removed (%3)")
                      .arg(path, temporaryPath, reason(removeError));
            return -1;
        }
        if (const int error = folder.lock(LOCK_SH))
            return failed(QStringLiteral("cannot lock the folder of"), error);
    }
}

} // namespace

AtomicFile::AtomicFile(QString path)
    : m_path(std::move(path))
{
}

bool AtomicFile::fail(const QString& what, int error)
{
    m_error = QStringLiteral("%1 %2 (%3)").arg(what, m_path, reason(error));
    return false;
}

bool AtomicFile::makeFolder(const QString& folder, QString* error)
{
    const QString target = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QStringList missing;
    for (QString at = target; !QFileInfo::exists(at);) {
        missing.prepend(at);
        const QString parent = QFileInfo(at).path();
        if (parent == at)
            break;
        at = parent;
    }
    // Made one by one with the mode given at once, never opened wider for a moment.
    for (const QString& at : std::as_const(missing)) {
        if (::mkdir(QFile::encodeName(at).constData(), 0700) != 0 && errno != EEXIST) {
            if (error)
                *error = QStringLiteral("cannot make the folder %1 (%2)").arg(at, reason(errno));
            return false;
        }
    }
    if (QFileInfo(target).isDir())
        return true;
    if (error)
        *error = QStringLiteral("%1 is not a folder").arg(target);
    return false;
}

bool AtomicFile::write(QByteArrayView bytes)
{
    m_error.clear();
    const QString folderPath = QFileInfo(m_path).absolutePath();
    if (!makeFolder(folderPath, &m_error))
        return false;
    const QByteArray target = QFile::encodeName(m_path);
    const QByteArray temporary = QFile::encodeName(temporaryPath());
    const Folder folder(QFile::encodeName(folderPath));
    if (folder.fd() < 0)
        return fail(QStringLiteral("cannot open the folder of"), errno);
    const int fd = takeTemporary(folder, m_path, temporaryPath(), m_error);
    if (fd < 0)
        return false;

    // Whatever fails from here on takes the temporary file away (still under the lock, so no
    // other write is using it) and leaves the target as it was.
    const auto abandon = [&](const QString& what) {
        const int error = errno;
        ::unlink(temporary.constData());
        ::close(fd);
        return fail(what, error);
    };
    // A file left by a crash may hold more than this write, or be open to others.
    if (::fchmod(fd, 0600) != 0 || ::ftruncate(fd, 0) != 0)
        return abandon(QStringLiteral("cannot write beside"));
    // Every byte is checked: a full disk or a size limit shows as a short write or an error here,
    // and at the latest as a failed sync, never as a file cut short in the target's place.
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return abandon(QStringLiteral("cannot write"));
        }
        data += written;
        left -= written;
    }
    if (::fsync(fd) != 0)
        return abandon(QStringLiteral("cannot sync"));
    if (::rename(temporary.constData(), target.constData()) != 0)
        return abandon(QStringLiteral("cannot replace"));
    // The new file stands; the lock goes with its descriptor.
    if (::close(fd) != 0)
        return fail(QStringLiteral("cannot close"), errno);
    if (const int error = folder.sync())
        return fail(QStringLiteral("cannot sync the folder of"), error);
    return true;
}

} // namespace platform
