#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <vector>

namespace app {

// Groups names the way a phone address book does: by the first letter of their pinyin, "A" to
// "Z", with everything else under "#" (shown last).
class PinyinSortString {
public:
    using Groups = QMap<QString, QVariantList>;

    QString initial;        // "A" ... "Z" or "#"
    QString string;         // the name being sorted
    QString englishString;  // the sort key: the name in upper-case toneless pinyin / Latin
    QVariant model;         // the record the name came from (record sources only)

    // The sort key of a name: Han to Latin, marks stripped, trimmed, upper case.
    static QString transform(const QString& name);
    // Fills each entry's key and initial, then orders by initial, then key (code-unit order).
    static std::vector<PinyinSortString> sortAsInitialWithArray(std::vector<PinyinSortString> entries);
    // The source's kind follows its first element: texts; maps (the name under `propertyName`);
    // or QObject records (the name in their property `propertyName`). Text and map sources give
    // groups of names; record sources give groups of the records. An empty source, or records
    // without the property, show an alert and give no groups.
    static Groups sortAndGroupForArray(const QVariantList& array, const QString& propertyName);
    // Sorted section titles, "#" once and last.
    static QStringList sortForStringAry(const QStringList& titles);
    // Every group's members in title order, the "#" group last.
    static QVariantList getAllValuesFromDict(const Groups& groups);
};

} // namespace app
