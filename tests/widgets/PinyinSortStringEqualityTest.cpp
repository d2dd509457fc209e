// The memoised transliteration must give exactly what the transliterator gives for the whole
// name; these tests compare the two over the benchmark's names, mixed names, every ideograph
// beside letters, digits and punctuation, and the pairs the rules read in context.
#include "app/widgets/PinyinSortString.h"
#include "../../bench/pinyin_names.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <unicode/translit.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>

#include <memory>
#include <utility>
#include <vector>

using app::PinyinSortString;

namespace {

QString fromIcu(const icu::UnicodeString& text)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text.getBuffer()), text.length());
}

// An independent transliterator, used name by name as the reference.
icu::Transliterator& wholeNameTransliterator()
{
    static std::unique_ptr<icu::Transliterator> instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
            icu::UnicodeString::fromUTF8("Han-Latin; Latin-ASCII"), UTRANS_FORWARD, status));
        EXPECT_TRUE(U_SUCCESS(status));
        return t;
    }();
    return *instance;
}

QString wholeName(const QString& name)
{
    icu::UnicodeString text(reinterpret_cast<const UChar*>(name.utf16()), int32_t(name.size()));
    wholeNameTransliterator().transliterate(text);
    return fromIcu(text).trimmed().toUpper();
}

// The first few names whose key differs from the whole-name one, for the failure message.
QStringList mismatches(const QStringList& names)
{
    QStringList found;
    for (const QString& name : names) {
        const QString fast = PinyinSortString::transform(name);
        const QString whole = wholeName(name);
        if (fast != whole && found.size() < 10)
            found << QStringLiteral("[%1] -> [%2], whole name [%3]").arg(name, fast, whole);
    }
    return found;
}

QString ucs4(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

} // namespace

TEST(PinyinSortStringEquality, BenchmarkNamesMatchTheWholeNameTransliteration)
{
    const QStringList names = pinyinbench::generatedNames();
    ASSERT_EQ(names.size(), pinyinbench::kNameCount);
    EXPECT_EQ(mismatches(names), QStringList{});
}

TEST(PinyinSortStringEquality, MixedNamesMatchTheWholeNameTransliteration)
{
    const QStringList names{
        // Han beside Latin letters, digits, spaces and punctuation.
        QStringLiteral("Alice张"), QStringLiteral("张Alice"), QStringLiteral("张 三"), QStringLiteral("张  三"),
        QStringLiteral(" 张三 "), QStringLiteral("王-五"), QStringLiteral("李4"), QStringLiteral("4李"),
        QStringLiteral("李4四"), QStringLiteral("张,三"), QStringLiteral("张.a"), QStringLiteral(".张"),
        QStringLiteral("张!三"), QStringLiteral("张'三"), QStringLiteral("张(三)"), QStringLiteral("(张)a"),
        QStringLiteral("a(b)c"), QStringLiteral("a,b;c:d?e"), QStringLiteral("[李]{王}"), QStringLiteral("张_三"),
        QStringLiteral("\t张\n三\r"), QStringLiteral("Mary Jane 王"), QStringLiteral("O'Brien李"),
        // Readings that depend on the next ideograph, and the hand-coded surname.
        QStringLiteral("藏文"), QStringLiteral("藏 文"), QStringLiteral("藏  文"), QStringLiteral("西藏"),
        QStringLiteral("重庆"), QStringLiteral("重 庆"), QStringLiteral("重要"), QStringLiteral("沈阳"),
        QStringLiteral("沈阳阳"), QStringLiteral("沈三"), QStringLiteral("秘鲁"), QStringLiteral("秘书"),
        QStringLiteral("长孙无忌"), QStringLiteral("吕"), QStringLiteral("女"),
        // Ideographs without a reading or outside the main block, and what the fast path refuses.
        QStringLiteral("〇"), QStringLiteral("张〇三"), QStringLiteral("a〇b"), QStringLiteral("〇a"),
        QStringLiteral("𠀀张"), QStringLiteral("张𪚥"), QStringLiteral("𰻞𰻞面"), QStringLiteral("𱍐"),
        QStringLiteral("㐀三"), QStringLiteral("𗀀"), QStringLiteral("豈"), QStringLiteral("張三"),
        QStringLiteral("😀张"), QStringLiteral("张😀"), QStringLiteral("👨‍👩‍👧"), QStringLiteral("Ａ张"),
        QStringLiteral("张，三"), QStringLiteral("张。三"), QStringLiteral("（张）"), QStringLiteral("张　三"),
        QStringLiteral("Éric张"), QStringLiteral("Zoë"), QStringLiteral("ㄅ张"), QStringLiteral("김张"),
        QStringLiteral("⺀张"), QStringLiteral("㈠张"), QStringLiteral("e\u0301张"),
        QString(QChar(0xD800)) + QStringLiteral("张"), QStringLiteral("张") + QChar(0xDC00),
        QString(), QStringLiteral(" "), QStringLiteral("123"), QStringLiteral("#"),
    };
    EXPECT_EQ(mismatches(names), QStringList{});
}

// Every ideograph the library knows, eight to a name, separated in turn by nothing, letters,
// digits, spaces and the punctuation the spacing rules treat specially (or not).
TEST(PinyinSortStringEquality, EveryIdeographMatchesBesideLettersDigitsAndPunctuation)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeSet ideographs(icu::UnicodeString(u"[:Ideographic:]"), status);
    ASSERT_TRUE(U_SUCCESS(status));
    const QStringList separators{"", "", " ", "a", "Z", "1", ",", ".", "(", ")", "-", "  ", "!", "'", "}"};

    QStringList names;
    QString name;
    int count = 0;
    for (int32_t r = 0; r < ideographs.getRangeCount(); ++r) {
        for (UChar32 c = ideographs.getRangeStart(r); c <= ideographs.getRangeEnd(r); ++c, ++count) {
            name += ucs4(char32_t(c)) + separators.at((count * 7) % separators.size());
            if (count % 8 == 7) {
                names << name;
                name.clear();
            }
        }
    }
    names << name;
    EXPECT_GT(count, 90000);
    EXPECT_EQ(mismatches(names), QStringList{});
}

// Every pair of ASCII characters between ideographs and beside a letter.
TEST(PinyinSortStringEquality, AsciiPairsMatchBetweenIdeographs)
{
    QStringList names;
    for (char16_t a = 1; a < 0x80; ++a) {
        for (char16_t b = 1; b < 0x80; ++b)
            names << QStringLiteral("张") + QChar(a) + QChar(b) + QStringLiteral("三") + QChar(a) + u'x' + QChar(b);
    }
    EXPECT_EQ(mismatches(names), QStringList{});
}

// The rules read a few ideographs differently before a particular one. Every such rule the
// library loaded must be of the one shape the fast path knows, and its pair must match.
TEST(PinyinSortStringEquality, ContextualReadingsOfTheLoadedRulesMatch)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Transliterator& hanLatin = wholeNameTransliterator().getElement(0, status);
    ASSERT_TRUE(U_SUCCESS(status));
    ASSERT_EQ(hanLatin.countElements(), 2);
    const icu::Transliterator& readings = hanLatin.getElement(1, status);
    icu::UnicodeString rules;
    readings.toRules(rules, false);

    const QRegularExpression contextual(QStringLiteral("^\\{(.)\\}' '\\?(.) > [a-z\\x{80}-\\x{2FF}]+;$"));
    const QRegularExpression plain(QStringLiteral("^\\[[^{}|$@^]*\\] > [^{}|$@^]+;$"));
    std::vector<std::pair<QString, QString>> pairs;
    QStringList unknownShapes;
    for (const QString& line : fromIcu(rules).split(u'\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = contextual.match(line);
        if (m.hasMatch())
            pairs.emplace_back(m.captured(1), m.captured(2));
        else if (!plain.match(line).hasMatch() && unknownShapes.size() < 5)
            unknownShapes << line.left(80);
    }
    EXPECT_EQ(unknownShapes, QStringList{});
    ASSERT_FALSE(pairs.empty());

    QStringList names;
    for (const auto& [x, y] : pairs) {
        names << x << x + y << x + u' ' + y << x + QStringLiteral("  ") + y << QStringLiteral("a") + x + y
              << x + y + x << y + x << x + QStringLiteral("a") + y << x + QStringLiteral("张") + y
              << QStringLiteral("张") + x + y + QStringLiteral("李");
    }
    EXPECT_EQ(mismatches(names), QStringList{});
}
