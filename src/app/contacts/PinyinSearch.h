#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace app {

// The address books' search: a text matches a name, ignoring case, when the name itself, its
// full pinyin or its pinyin initials contain it. A character with several readings (曾 is CENG
// and ZENG) matches by any of them. The keys are made once per directory from the pinyin the
// grouping already computed, so a keystroke only compares texts.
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
    // A name with a character of several readings, as units (one per ideograph, one per run
    // of other characters) and the readings of each unit.
    struct Readings {
        std::vector<int> unitStart;   // unit u has readings unitStart[u] .. unitStart[u + 1] - 1
        std::vector<QString> readings;
        int units() const { return int(unitStart.size()) - 1; }
    };
    struct Keys {
        QString name;
        QString full;
        QString initials;
        int readings = -1;   // index into m_readings, or -1 when every character reads one way
    };

    static bool readingsFor(const QString& name, Readings& out, QHash<char32_t, QStringList>& known);
    static bool fullMatch(const Readings& readings, QStringView query);
    static bool fullMatchFrom(const Readings& readings, int unit, QStringView rest);
    static bool initialsMatch(const Readings& readings, QStringView query);

    std::vector<Keys> m_keys;
    std::vector<Readings> m_readings;
};

} // namespace app
