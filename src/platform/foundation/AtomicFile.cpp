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

// Syncs a folder, so that a name just given in it lasts. A file system that has no such sync for
// folders says so with EINVAL: there is nothing more to do there.
int syncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return error;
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
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!makeFolder(folder, &m_error))
        return false;
    const QByteArray target = QFile::encodeName(m_path);
    const QByteArray temporary = QFile::encodeName(temporaryPath());

    // The lock is on the temporary file itself. A write that held it before this one may have
    // renamed that file over the target meanwhile: the lock then holds the target, not a
    // temporary file, and the next one is made.
    int fd = -1;
    for (;;) {
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return fail(QStringLiteral("cannot write beside"), errno);
        int locked;
        while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        struct stat held {};
        struct stat named {};
        if (locked != 0 || ::fstat(fd, &held) != 0) {
            const int error = errno;
            ::close(fd);
            return fail(QStringLiteral("cannot lock the file beside"), error);
        }
        if (::stat(temporary.constData(), &named) == 0 && sameFile(held, named))
            break;
        ::close(fd);
    }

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
    if (const int error = syncFolder(QFile::encodeName(folder)))
        return fail(QStringLiteral("cannot sync the folder of"), error);
    return true;
}

} // namespace platform
