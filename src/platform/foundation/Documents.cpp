/*
 * Gives the documents folder, either the standard one or one set by setDocumentsDirectory, and
 * makes it on every call.
 */
#include "platform/foundation/Documents.h"

#include "platform/foundation/AtomicFile.h"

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
    // The path is returned whether or not the folder could be made.
    AtomicFile::makeFolder(path);
    return path;
}

void setDocumentsDirectory(const QString& path)
{
    overridePath() = path;
}

} // namespace platform
