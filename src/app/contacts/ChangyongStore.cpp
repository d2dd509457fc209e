/*
 * Keeps one frequent list as an array of archived entries in a file in the documents folder. save
 * encodes every entry in list order and writes them under the root key. load reads them back,
 * decoding element by element. The constructor only logs paths, so callers must call load
 * themselves.
 */
#include "app/contacts/ChangyongStore.h"

#include "platform/foundation/Documents.h"
#include "platform/foundation/Log.h"

#include <QFileInfo>

namespace app {

ChangyongStore::ChangyongStore(QString fileName, QString rootKey)
    : m_fileName(std::move(fileName))
    , m_rootKey(std::move(rootKey))
{
    platform::log::info(QStringLiteral("沙盒文件夹路径：") + platform::documentsDirectory());
    platform::log::info(QStringLiteral("数据文件路径：") + dataFilePath());
}

QString ChangyongStore::dataFilePath() const
{
    return platform::documentsDirectory() + u'/' + m_fileName;
}

bool ChangyongStore::save() const
{
    QList<platform::ArchiveValue> entries;
    entries.reserve(qsizetype(changyongList.size()));
    for (const ChangyongBook& entry : changyongList)
        entries.push_back(entry.encode());
    // The list is written as one array value, so the file always holds the whole list and never a
    // part of it.
    return platform::keyedarchive::writeFile(dataFilePath(), m_rootKey,
                                             platform::ArchiveValue::array(std::move(entries)));
}

void ChangyongStore::load()
{
    const QString path = dataFilePath();
    if (!QFileInfo::exists(path))
        return;
    // Cleared before reading, so each failure below leaves the list empty rather than stale. Only
    // a missing file keeps the old contents.
    changyongList.clear();
    const auto root = platform::keyedarchive::readFile(path, m_rootKey);
    if (!root || root->kind != platform::ArchiveValue::Kind::Array)
        return;
    std::vector<ChangyongBook> entries;
    entries.reserve(std::size_t(root->elements.size()));
    for (const platform::ArchiveValue& element : root->elements) {
        auto entry = ChangyongBook::decode(element);
        // One element that is not an entry abandons the file: the entries decoded so far are
        // dropped too.
        if (!entry)
            return;
        entries.push_back(std::move(*entry));
    }
    changyongList = std::move(entries);
}

} // namespace app
