#include "platform/foundation/SharedFile.h"

#include "platform/foundation/AtomicFile.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

// The lock on "<path>.lock" for as long as it lives. An advisory lock belongs to the open file,
// so two updates in one process exclude each other as two copies of the program do.
class LockHold {
public:
    explicit LockHold(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (m_fd < 0)
            m_errno = errno;
    }
    ~LockHold()
    {
        if (m_fd >= 0)
            ::close(m_fd);   // lets the lock go
    }
    LockHold(const LockHold&) = delete;
    LockHold& operator=(const LockHold&) = delete;

    // Waits up to `waitMs` for the lock; false with error() when it could not be had.
    bool acquire(int waitMs)
    {
        if (m_fd < 0)
            return false;
        const QDeadlineTimer deadline(waitMs);
        for (;;) {
            if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
                return true;
            if (errno == EINTR)
                continue;
            if (errno != EWOULDBLOCK) {
                m_errno = errno;
                return false;
            }
            if (deadline.hasExpired()) {
                m_errno = EWOULDBLOCK;
                return false;
            }
            // Another copy holds it for the few milliseconds of its own update.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    QString error() const { return QString::fromLocal8Bit(std::strerror(m_errno)); }

private:
    int m_fd = -1;
    int m_errno = 0;
};

} // namespace

SharedFile::SharedFile(QString path)
    : m_path(std::move(path))
{
}

bool SharedFile::fail(const QString& why)
{
    m_error = why;
    return false;
}

bool SharedFile::update(qint64 readLimit, const Change& change)
{
    m_error.clear();
    QString folderError;
    if (!AtomicFile::makeFolder(QFileInfo(m_path).absolutePath(), &folderError))
        return fail(folderError);
    LockHold lock(lockPath());
    if (!lock.acquire(m_lockWaitMs))
        return fail(QStringLiteral("cannot lock %1 (%2)").arg(lockPath(), lock.error()));

    // What another copy wrote a moment ago is read here, under the lock, never taken from memory.
    std::optional<QByteArray> current;
    QFile file(m_path);
    if (QFileInfo::exists(m_path)) {
        // A file that is there but cannot be read is not written over: it may hold another
        // copy's changes.
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read %1 (%2)").arg(m_path, file.errorString()));
        current = file.read(readLimit + 1);
        if (file.error() != QFileDevice::NoError)
            return fail(QStringLiteral("cannot read %1 (%2)").arg(m_path, file.errorString()));
        file.close();
    }

    const std::optional<QByteArray> next = change(current);
    if (!next || next == current)
        return true;
    AtomicFile out(m_path);
    if (!out.write(*next))
        return fail(out.errorString());
    return true;
}

} // namespace platform
