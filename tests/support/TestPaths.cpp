/*
 * Resolves a relative path from the build against the running test binary's folder, folding away
 * any ".." segments.
 */
#include "support/TestPaths.h"

#include <QCoreApplication>
#include <QDir>

namespace testsupport {

QString besideTests(const char* relative)
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/')
                           + QString::fromUtf8(relative));
}

} // namespace testsupport
