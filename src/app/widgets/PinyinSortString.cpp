#include "app/widgets/PinyinSortString.h"

#include "app/widgets/AlertAdd.h"

#include <QObject>
#include <QVarLengthArray>

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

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

QString toQString(const icu::UnicodeString& text)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text.getBuffer()), text.length());
}

QString transliterateWhole(const QString& name)
{
    icu::UnicodeString text(reinterpret_cast<const UChar*>(name.utf16()), int32_t(name.size()));
    if (icu::Transliterator* t = pinyinTransliterator())
        t->transliterate(text);
    return toQString(text);
}

// The transliterator costs tens of microseconds a call, nearly all of it fixed cost, and a
// phone book sorts thousands of names of a few hundred distinct characters. So each character
// is transliterated once on its own and names are assembled from those pieces, following the
// rules that make the whole-name output depend on neighbours:
//  - before anything else, a space goes between an ideograph (or . , : ; ? ! or closing
//    punctuation) and a following letter (ideographs are letters), and between a letter and a
//    following ideograph or opening punctuation: that is where the spaces of "ZHANG SAN",
//    "ALICE ZHANG" and "A, B" come from; digits, spaces and other marks get none;
//  - a few ideographs read differently before one particular ideograph (kContextReadings);
//  - the Latin folding afterwards only strips marks inside each syllable.
// Only ASCII and NFKC-inert ideographs whose own output is ASCII letters (or the ideograph
// itself, when it has no reading) are assembled; a name with anything else, or with one of
// the contextual pairs, takes the whole-name call. The spacing model is checked against the
// rules the library actually loaded, and is switched off if they differ.
class PinyinAssembler {
public:
    explicit PinyinAssembler(icu::Transliterator* transliterator);
    // The assembled output, or nothing when the name must go through the whole-name call.
    std::optional<QString> assemble(const QString& name);

private:
    struct Piece {
        QString latin;
        bool letter = false;       // a space goes before it after a spaceAfter piece
        bool spaceAfter = false;   // ideograph, . , : ; ? ! or closing punctuation
        bool spaceBefore = false;  // ideograph or opening punctuation, after a letter
        char32_t contextNext = 0;  // the ideograph before which it reads differently
    };
    static constexpr std::int32_t kUnknown = -1;
    static constexpr std::int32_t kUnsupported = -2;

    std::int32_t pieceIndex(char32_t codePoint);
    std::int32_t makePiece(char32_t codePoint);

    icu::Transliterator* m_transliterator = nullptr;
    bool m_usable = false;
    icu::UnicodeSet m_ideographic;
    icu::UnicodeSet m_letter;
    icu::UnicodeSet m_spaceAfter;
    icu::UnicodeSet m_spaceBefore;
    const icu::Normalizer2* m_nfkc = nullptr;
    std::vector<Piece> m_pieces;
    std::vector<std::int32_t> m_bmp = std::vector<std::int32_t>(0x10000, kUnknown);
    std::unordered_map<char32_t, std::int32_t> m_astral;
};

// The spacing pass the assembly reproduces, as the library prints it back.
constexpr char16_t kSpacingRules[] =
    u"::[[\\u3192-\\u319F\\u3220-\\u3247\\u3280-\\u32B0\\u32C0-\\u32CB\\u3358-\\u3370\\u337B-\\u337F"
    u"\\u33E0-\\u33FE \\U0001F210-\\U0001F212\\U0001F214-\\U0001F23A\\U0001F240-\\U0001F248"
    u"\\U0001F250\\U0001F251][:ideographic:][:sc=han:]] nfkc;\n"
    u"::fullwidth-halfwidth;\n"
    u"\\uFF61 > '.';\n"
    u"[[:Ideographic:][.,\\:;?!\\uFF0E\\uFF0C\\uFF1A\\uFF1F\\uFF01\\uFF61\\u3001\\uFF1B[:Pe:][:Pf:]]]{}"
    u"[:Letter:] > ' ';\n"
    u"[:Letter:][:Mark:]*{}[[:Ideographic:][:Ps:][:Pi:]] > ' ';";

// Ideographs whose reading changes before another one (optionally after one space): 藏文,
// 重庆, 沈阳, 秘鲁. The equality test checks this list against the loaded rules.
constexpr std::pair<char32_t, char32_t> kContextReadings[] = {
    {U'藏', U'文'}, {U'重', U'庆'}, {U'沈', U'阳'}, {U'秘', U'鲁'}};

bool spacingRulesAreKnown(const icu::Transliterator& transliterator)
{
    // "Han-Latin; Latin-ASCII" -> "Han-Latin" -> its first pass, the spacing one.
    UErrorCode status = U_ZERO_ERROR;
    if (transliterator.countElements() != 2)
        return false;
    const icu::Transliterator& hanLatin = transliterator.getElement(0, status);
    if (U_FAILURE(status) || hanLatin.countElements() != 2)
        return false;
    const icu::Transliterator& spacing = hanLatin.getElement(0, status);
    if (U_FAILURE(status))
        return false;
    icu::UnicodeString rules;
    spacing.toRules(rules, true);
    return toQString(rules) == QStringView(kSpacingRules, std::size(kSpacingRules) - 1);
}

PinyinAssembler::PinyinAssembler(icu::Transliterator* transliterator)
    : m_transliterator(transliterator)
{
    if (m_transliterator == nullptr || !spacingRulesAreKnown(*m_transliterator))
        return;
    UErrorCode status = U_ZERO_ERROR;
    m_ideographic.applyPattern(icu::UnicodeString(u"[:Ideographic:]"), status);
    m_letter.applyPattern(icu::UnicodeString(u"[:Letter:]"), status);
    m_spaceAfter.applyPattern(
        icu::UnicodeString(u"[[:Ideographic:][.,\\:;?!\\uFF0E\\uFF0C\\uFF1A\\uFF1F\\uFF01\\uFF61\\u3001\\uFF1B[:Pe:][:Pf:]]]"),
        status);
    m_spaceBefore.applyPattern(icu::UnicodeString(u"[[:Ideographic:][:Ps:][:Pi:]]"), status);
    m_nfkc = icu::Normalizer2::getNFKCInstance(status);
    m_usable = U_SUCCESS(status);
}

std::int32_t PinyinAssembler::pieceIndex(char32_t codePoint)
{
    if (codePoint < 0x10000) {
        std::int32_t& index = m_bmp[codePoint];
        if (index == kUnknown)
            index = makePiece(codePoint);
        return index;
    }
    const auto found = m_astral.find(codePoint);
    if (found != m_astral.end())
        return found->second;
    return m_astral[codePoint] = makePiece(codePoint);
}

std::int32_t PinyinAssembler::makePiece(char32_t codePoint)
{
    const UChar32 c = UChar32(codePoint);
    const bool ascii = codePoint < 0x80;
    if (!ascii && !(m_ideographic.contains(c) && m_nfkc->isInert(c)))
        return kUnsupported;
    icu::UnicodeString text(c);
    m_transliterator->transliterate(text);
    const QString latin = toQString(text);
    const QString itself = QString::fromUcs4(&codePoint, 1);
    const bool asciiLetters = !latin.isEmpty() && std::all_of(latin.begin(), latin.end(), [](QChar ch) {
        return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
    });
    if (latin != itself && (ascii || !asciiLetters))
        return kUnsupported;

    Piece piece;
    piece.latin = latin;
    piece.letter = m_letter.contains(c);
    piece.spaceAfter = m_spaceAfter.contains(c);
    piece.spaceBefore = m_spaceBefore.contains(c);
    for (const auto& [first, next] : kContextReadings) {
        if (first == codePoint)
            piece.contextNext = next;
    }
    m_pieces.push_back(std::move(piece));
    return std::int32_t(m_pieces.size() - 1);
}

std::optional<QString> PinyinAssembler::assemble(const QString& name)
{
    if (!m_usable)
        return std::nullopt;
    QVarLengthArray<char32_t, 16> codePoints;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar ch = name.at(i);
        if (!ch.isSurrogate()) {
            codePoints.append(ch.unicode());
        } else if (ch.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            codePoints.append(QChar::surrogateToUcs4(ch, name.at(i + 1)));
            ++i;
        } else {
            return std::nullopt;
        }
    }

    QString out;
    out.reserve(name.size() * 7);
    // Indices, not pointers: looking up a new character may grow m_pieces.
    std::int32_t previousIndex = kUnknown;
    for (qsizetype i = 0; i < codePoints.size(); ++i) {
        const std::int32_t index = pieceIndex(codePoints[i]);
        if (index < 0)
            return std::nullopt;
        const Piece& piece = m_pieces[std::size_t(index)];
        if (piece.contextNext != 0) {
            const qsizetype n = codePoints.size();
            if ((i + 1 < n && codePoints[i + 1] == piece.contextNext)
                || (i + 2 < n && codePoints[i + 1] == U' ' && codePoints[i + 2] == piece.contextNext))
                return std::nullopt;
        }
        if (previousIndex >= 0) {
            const Piece& previous = m_pieces[std::size_t(previousIndex)];
            if ((previous.spaceAfter && piece.letter) || (previous.letter && piece.spaceBefore))
                out += QLatin1Char(' ');
        }
        out += piece.latin;
        previousIndex = index;
    }
    return out;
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
    static PinyinAssembler assembler(pinyinTransliterator());
    std::optional<QString> latin = assembler.assemble(name);
    if (!latin)
        latin = transliterateWhole(name);
    return std::move(*latin).trimmed().toUpper();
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
