#include "platform/foundation/Documents.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace platform {

namespace {

QString& overridePath()
{
    static QString path;
    return path;
}

} // namespace

QString documentsDirectory()
{
    const QString path = overridePath().isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Documents")
        : overridePath();
    if (!QDir(path).exists() && QDir().mkpath(path))
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

void setDocumentsDirectory(const QString& path)
{
    overridePath() = path;
}

} // namespace platform
