/*
 * Matches a query against names through three upper-case keys (the name, its pinyin without
 * spaces, and its initials) and, only for names with a character of several readings, through
 * per-unit reading lists. setEntries must run before search: it builds one Keys per entry and,
 * where needed, a Readings record that Keys::readings indexes, sharing one per-call cache of each
 * ideograph's readings. search trims and upper-cases the query, then tries the cheap substring
 * tests before the recursive reading matches.
 */
#include "app/contacts/PinyinSearch.h"

#include "app/contacts/PinyinReadings.h"
#include "app/widgets/PinyinSortString.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace app {

namespace {

// Drops only the plain space character; tabs and other whitespace stay.
QString compact(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c != u' ')
            out.append(c);
    }
    return out;
}

} // namespace

QString PinyinSearch::fullPinyin(const QString& pinyin)
{
    return compact(pinyin);
}

// Takes the first character of each space-separated syllable: "ZHANG SAN" gives "ZS". Repeated or
// leading spaces add nothing.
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

// Only names with a character of several readings get units; the others are matched by their
// keys alone.
bool PinyinSearch::readingsFor(const QString& name, Readings& out, QHash<char32_t, QStringList>& known)
{
    // Returning false leaves `out` untouched; setEntries uses it only on true.
    bool several = false;
    for (char32_t c : name.toUcs4()) {
        if (!pinyinReadings(c).isEmpty()) {
            several = true;
            break;
        }
    }
    if (!several)
        return false;

    // `out` is cleared because setEntries reuses one Readings object after moving it away.
    out.unitStart.clear();
    out.readings.clear();
    QString run;
    // Duplicates are dropped only within the unit, and empty readings are skipped. If the grouping
    // gave ZENG and the list gave CENG ZENG, the unit would hold ZENG, CENG. A unit left with
    // nothing is removed again.
    const auto addUnit = [&out](const QStringList& readings) {
        out.unitStart.push_back(int(out.readings.size()));
        for (const QString& reading : readings) {
            if (!reading.isEmpty() && std::find(out.readings.begin() + out.unitStart.back(), out.readings.end(),
                                                reading) == out.readings.end())
                out.readings.push_back(reading);
        }
        if (int(out.readings.size()) == out.unitStart.back())
            out.unitStart.pop_back();   // nothing to match: no unit
    };
    // A run of non-Han, non-space characters, such as "A1", becomes one unit with a single
    // reading.
    const auto endRun = [&] {
        if (!run.isEmpty())
            addUnit({compact(PinyinSortString::transform(run))});
        run.clear();
    };
    for (char32_t c : name.toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        // Each ideograph closes any pending run and forms its own unit; a space closes the run
        // without adding a unit.
        if (QChar::script(c) == QChar::Script_Han) {
            endRun();
            // The cache lives for one setEntries call, so a character repeated across names has
            // its readings worked out once.
            auto found = known.constFind(c);
            if (found == known.cend()) {
                // The reading the grouping gives first, then every other one.
                QStringList readings{compact(PinyinSortString::transform(character))};
                readings += pinyinReadings(c).toString().split(u' ', Qt::SkipEmptyParts);
                found = known.insert(c, readings);
            }
            addUnit(*found);
        } else if (QChar::isSpace(c)) {
            endRun();
        } else {
            run += character;
        }
    }
    endRun();
    // The closing bound gives unitStart units() + 1 elements, so unit u's range can always read
    // unitStart[u + 1].
    out.unitStart.push_back(int(out.readings.size()));
    return true;
}

void PinyinSearch::setEntries(const std::vector<Entry>& entries)
{
    m_keys.clear();
    m_readings.clear();
    m_keys.reserve(entries.size());
    Readings readings;
    QHash<char32_t, QStringList> known;
    for (const Entry& entry : entries) {
        Keys keys{entry.name.toUpper(), fullPinyin(entry.pinyin), initials(entry.pinyin)};
        if (readingsFor(entry.name, readings, known)) {
            // The index is taken before push_back, so it points at the Readings about to be added.
            keys.readings = int(m_readings.size());
            m_readings.push_back(std::move(readings));
        }
        m_keys.push_back(std::move(keys));
    }
}

// The query runs on from the start of `unit` through whole readings, and ends inside one.
bool PinyinSearch::fullMatchFrom(const Readings& readings, int unit, QStringView rest)
{
    // Running past the last unit with query text left over is a failure.
    if (unit >= readings.units())
        return false;
    for (int r = readings.unitStart[std::size_t(unit)]; r < readings.unitStart[std::size_t(unit) + 1]; ++r) {
        const QStringView reading(readings.readings[std::size_t(r)]);
        // If the rest fits inside this reading, it must be a prefix of it. Otherwise the whole
        // reading is consumed and the next unit takes the remainder. With units ZHANG and
        // CENG/ZENG, "ZHANGZE" consumes ZHANG, and "ZE" is a prefix of ZENG.
        if (rest.size() <= reading.size()) {
            if (reading.startsWith(rest))
                return true;
        } else if (rest.startsWith(reading) && fullMatchFrom(readings, unit + 1, rest.mid(reading.size()))) {
            return true;
        }
    }
    return false;
}

// The query is contained in the readings written one after another, for some choice of one
// reading per unit: it starts anywhere inside one reading and runs on through the next ones.
bool PinyinSearch::fullMatch(const Readings& readings, QStringView query)
{
    // The query is never empty: search passes the compact form of a trimmed, non-empty text, whose
    // first character is not a space.
    const QChar first = query.front();
    for (int unit = 0; unit < readings.units(); ++unit) {
        for (int r = readings.unitStart[std::size_t(unit)]; r < readings.unitStart[std::size_t(unit) + 1]; ++r) {
            const QStringView reading(readings.readings[std::size_t(r)]);
            // Every position holding the query's first character is tried as a starting point, so
            // a match may begin mid-syllable.
            for (qsizetype at = 0; at < reading.size(); ++at) {
                if (reading[at] != first)
                    continue;
                const QStringView tail = reading.mid(at);
                if (query.size() <= tail.size()) {
                    if (tail.startsWith(query))
                        return true;
                } else if (query.startsWith(tail) && fullMatchFrom(readings, unit + 1, query.mid(tail.size()))) {
                    return true;
                }
            }
        }
    }
    return false;
}

// The query is a run of initials, each from one reading of consecutive units.
bool PinyinSearch::initialsMatch(const Readings& readings, QStringView query)
{
    const int units = readings.units();
    // Slides a window of query-length consecutive units; each query character must be the first
    // letter of some reading of its unit. "ZS" against units ZHANG and SAN matches at start 0.
    for (int start = 0; start + query.size() <= units; ++start) {
        bool all = true;
        for (qsizetype i = 0; i < query.size() && all; ++i) {
            const std::size_t unit = std::size_t(start + i);
            all = false;
            for (int r = readings.unitStart[unit]; r < readings.unitStart[unit + 1] && !all; ++r)
                all = readings.readings[std::size_t(r)].front() == query[i];
        }
        if (all)
            return true;
    }
    return false;
}

std::vector<int> PinyinSearch::search(const QString& text) const
{
    std::vector<int> found;
    // The text is trimmed and upper-cased; a query that ends up empty returns every index in
    // order.
    const QString query = text.trimmed().toUpper();
    if (query.isEmpty()) {
        found.resize(m_keys.size());
        for (std::size_t i = 0; i < m_keys.size(); ++i)
            found[i] = int(i);
        return found;
    }
    // Pinyin keys have no spaces, so "zhang san" finds 张三 as "zhangsan" does.
    const QString compactQuery = compact(query);
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        const Keys& keys = m_keys[i];
        // The name is tested with the query as typed, spaces kept; the pinyin keys are tested with
        // the compact query. The reading matches run only when the three plain tests fail.
        if (keys.name.contains(query) || keys.full.contains(compactQuery) || keys.initials.contains(compactQuery)
            || (keys.readings >= 0
                && (fullMatch(m_readings[std::size_t(keys.readings)], compactQuery)
                    || initialsMatch(m_readings[std::size_t(keys.readings)], compactQuery))))
            found.push_back(int(i));
    }
    return found;
}

} // namespace app
