#pragma once

#include <QString>

namespace platform {

// The application's own documents folder: "Documents" inside its private data folder (never the
// user's ~/Documents, whose files a screen could overwrite). Made owner-only on first use.
QString documentsDirectory();

// Points the folder elsewhere (tests); an empty path restores the standard one.
void setDocumentsDirectory(const QString& path);

} // namespace platform
