#pragma once

#include "app/contacts/ChangyongBook.h"

#include <QString>

#include <vector>

namespace app {

// A frequent list kept in a keyed archive in the application's documents folder: an array of
// entries under one root key. Each screen makes its own store and loads it; stores over the
// same file share nothing but the file, and the later save wins.
class ChangyongStore {
public:
    ChangyongStore(QString fileName, QString rootKey);
    virtual ~ChangyongStore() = default;

    // Read and written directly by the screens, which append, remove and replace.
    std::vector<ChangyongBook> changyongList;

    // Writes the whole list, replacing the file as a whole. False when the write failed; the
    // old file is then left as it was.
    bool save() const;
    // No file: the list is left unchanged. Otherwise the list becomes the file's entries, or
    // empty when the file is unreadable, not an archive, has another root key or holds anything
    // but an array of entries.
    void load();

    QString dataFilePath() const;
    const QString& rootKey() const { return m_rootKey; }

private:
    QString m_fileName;
    QString m_rootKey;
};

} // namespace app
