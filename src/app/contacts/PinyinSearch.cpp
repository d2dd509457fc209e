#include "app/contacts/PinyinSearch.h"

namespace app {

QString PinyinSearch::fullPinyin(const QString& pinyin)
{
    QString out;
    out.reserve(pinyin.size());
    for (QChar c : pinyin) {
        if (c != u' ')
            out.append(c);
    }
    return out;
}

QString PinyinSearch::initials(const QString& pinyin)
{
    QString out;
    bool atStart = true;
    for (QChar c : pinyin) {
        if (c == u' ') {
            atStart = true;
        } else if (atStart) {
            out.append(c);
            atStart = false;
        }
    }
    return out;
}

void PinyinSearch::setEntries(const std::vector<Entry>& entries)
{
    m_keys.clear();
    m_keys.reserve(entries.size());
    for (const Entry& entry : entries)
        m_keys.push_back({entry.name.toUpper(), fullPinyin(entry.pinyin), initials(entry.pinyin)});
}

std::vector<int> PinyinSearch::search(const QString& text) const
{
    std::vector<int> found;
    const QString query = text.trimmed().toUpper();
    if (query.isEmpty()) {
        found.resize(m_keys.size());
        for (std::size_t i = 0; i < m_keys.size(); ++i)
            found[i] = int(i);
        return found;
    }
    // Pinyin keys have no spaces, so "zhang san" finds 张三 as "zhangsan" does.
    const QString compact = fullPinyin(query);
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        const Keys& keys = m_keys[i];
        if (keys.name.contains(query) || keys.full.contains(compact) || keys.initials.contains(compact))
            found.push_back(int(i));
    }
    return found;
}

} // namespace app
