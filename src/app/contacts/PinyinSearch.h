#pragma once

#include <QString>

#include <vector>

namespace app {

// The address books' search: a text matches a name, ignoring case, when the name itself, its
// full pinyin or its pinyin initials contain it. The keys are made once per directory from the
// pinyin the grouping already computed, so a keystroke only compares texts.
class PinyinSearch {
public:
    struct Entry {
        QString name;
        QString pinyin;   // the grouping's sort key: upper-case syllables separated by spaces
    };

    void setEntries(const std::vector<Entry>& entries);
    int size() const { return int(m_keys.size()); }
    // The indices of the matching entries, in entry order; every index for a blank text.
    std::vector<int> search(const QString& text) const;

    // Full pinyin without spaces ("ZHANGSAN") and its initials ("ZS").
    static QString fullPinyin(const QString& pinyin);
    static QString initials(const QString& pinyin);

private:
    struct Keys {
        QString name;
        QString full;
        QString initials;
    };
    std::vector<Keys> m_keys;
};

} // namespace app
