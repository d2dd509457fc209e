#include "app/widgets/PinyinSortString.h"

#include "app/widgets/AlertAdd.h"

#include <QObject>

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

namespace app {

namespace {

const QString kHash = QStringLiteral("#");

// Building the transliterator parses a large rule set (about a tenth of a second), so one is
// made on first use and kept; sorting a few thousand names must not pay that per name.
icu::Transliterator* pinyinTransliterator()
{
    static std::unique_ptr<icu::Transliterator> instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
            icu::UnicodeString::fromUTF8("Han-Latin; Latin-ASCII"), UTRANS_FORWARD, status));
        if (U_FAILURE(status))
            t.reset();
        return t;
    }();
    return instance.get();
}

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

QString initialOf(PinyinSortString& entry)
{
    if (!entry.string.isEmpty() && isAsciiLetter(entry.string.at(0)))
        return entry.string.left(1).toUpper();
    if (entry.string.isEmpty())
        return kHash;
    // The surname 长 reads CHANG; the transform may give its other reading.
    if (entry.string.at(0) == QChar(u'长')) {
        if (!entry.englishString.isEmpty())
            entry.englishString[0] = QChar(u'C');
        return QStringLiteral("C");
    }
    if (!entry.englishString.isEmpty()) {
        const char16_t u = entry.englishString.at(0).unicode();
        if (u >= u'A' && u <= u'Z')
            return entry.englishString.left(1);
    }
    return kHash;
}

QString nameOfRecord(const QVariant& element, const QByteArray& property)
{
    QObject* object = element.value<QObject*>();
    if (object == nullptr)
        return {};
    const QVariant value = object->property(property.constData());
    return value.isValid() ? value.toString() : QString();
}

} // namespace

QString PinyinSortString::transform(const QString& name)
{
    icu::UnicodeString text(reinterpret_cast<const UChar*>(name.utf16()), int32_t(name.size()));
    if (icu::Transliterator* t = pinyinTransliterator())
        t->transliterate(text);
    QString latin = QString::fromUtf16(reinterpret_cast<const char16_t*>(text.getBuffer()),
                                       text.length());
    return latin.trimmed().toUpper();
}

std::vector<PinyinSortString> PinyinSortString::sortAsInitialWithArray(std::vector<PinyinSortString> entries)
{
    for (PinyinSortString& entry : entries) {
        entry.englishString = transform(entry.string);
        entry.initial = initialOf(entry);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const PinyinSortString& a, const PinyinSortString& b) {
                         if (a.initial != b.initial)
                             return a.initial < b.initial;
                         return a.englishString < b.englishString;
                     });
    return entries;
}

PinyinSortString::Groups PinyinSortString::sortAndGroupForArray(const QVariantList& array,
                                                                const QString& propertyName)
{
    if (array.isEmpty()) {
        showAlertViewWithTitle(QStringLiteral("提示"), QStringLiteral("数据源不能为空"),
                               {QStringLiteral("确定")});
        return {};
    }

    enum class Kind { Text, Map, Record };
    const QVariant& first = array.front();
    Kind kind = Kind::Record;
    if (first.typeId() == QMetaType::QString)
        kind = Kind::Text;
    else if (first.typeId() == QMetaType::QVariantMap)
        kind = Kind::Map;

    const QByteArray property = propertyName.toUtf8();
    if (kind == Kind::Record) {
        QObject* object = first.value<QObject*>();
        const bool declared = object != nullptr
                              && object->metaObject()->indexOfProperty(property.constData()) >= 0;
        if (!declared) {
            showAlertViewWithTitle(QStringLiteral("提示"),
                                   QStringLiteral("数据源中的Model没有你指定的属性:%1").arg(propertyName),
                                   {QStringLiteral("确定")});
            return {};
        }
    }

    std::vector<PinyinSortString> entries;
    entries.reserve(std::size_t(array.size()));
    for (const QVariant& element : array) {
        PinyinSortString entry;
        switch (kind) {
        case Kind::Text:
            entry.string = element.toString();
            break;
        case Kind::Map:
            entry.string = element.toMap().value(propertyName).toString();
            break;
        case Kind::Record:
            entry.model = element;
            entry.string = nameOfRecord(element, property);
            break;
        }
        entries.push_back(std::move(entry));
    }

    Groups groups;
    QVariantList* current = nullptr;
    QString currentInitial;
    for (const PinyinSortString& entry : sortAsInitialWithArray(std::move(entries))) {
        if (current == nullptr || entry.initial != currentInitial) {
            currentInitial = entry.initial;
            current = &groups[currentInitial];
        }
        current->append(kind == Kind::Record ? entry.model : QVariant(entry.string));
    }
    return groups;
}

QStringList PinyinSortString::sortForStringAry(const QStringList& titles)
{
    QStringList sorted = titles;
    std::sort(sorted.begin(), sorted.end());
    if (sorted.removeAll(kHash) > 0)
        sorted.append(kHash);
    return sorted;
}

QVariantList PinyinSortString::getAllValuesFromDict(const Groups& groups)
{
    QVariantList all;
    for (const QString& title : sortForStringAry(groups.keys()))
        all.append(groups.value(title));
    return all;
}

} // namespace app
