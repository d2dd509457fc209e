/*
 * Checks the text and URL helpers. queryParameters turns a query into a key-to-value map, toURL
 * completes and encodes addresses, and substring and characterCount count visible characters
 * rather than UTF-16 units. modelNameForIdentifier looks an identifier up in a table and returns
 * it unchanged when it is not there.
 */
#include "app/core/DeviceModel.h"
#include "app/core/Extensions.h"

#include <gtest/gtest.h>

namespace {

TEST(QueryParameters, SplitsPairsAsTheDeepLinkExpects)
{
    // Three keys survive. The empty pair, "b" without '=' and "c=x=y" with two '=' are dropped,
    // and the later a=2 replaces a=1. m is percent-decoded as UTF-8, and t's invalid escape stays
    // as written.
    const auto q = app::queryParameters(QStringLiteral("a=1&&b&c=x=y&a=2&m=%E5%BC%A0%20三&t=%ZZ"));
    EXPECT_EQ(q.size(), 3u);
    EXPECT_EQ(q.at(QStringLiteral("a")), QStringLiteral("2"));
    EXPECT_EQ(q.at(QStringLiteral("m")), QStringLiteral("张 三"));
    EXPECT_EQ(q.at(QStringLiteral("t")), QStringLiteral("%ZZ"));
    EXPECT_FALSE(q.contains(QStringLiteral("c")));
    EXPECT_TRUE(app::queryParameters(QUrl(QStringLiteral("x://login"))).empty());
}

TEST(QueryParameters, AMalformedEscapeIsKeptAsWritten)
{
    // A value is decoded only when every '%' in it starts two hex digits; otherwise the whole
    // value is kept. So e stays "%41%2g", although f's lone "%41" becomes "A".
    const auto q = app::queryParameters(
        QStringLiteral("a=%g0&b=%2G&c=ab%&d=x%4&e=%41%2g&f=%41"));
    const std::pair<const char*, const char*> expected[] = {
        {"a", "%g0"}, {"b", "%2G"}, {"c", "ab%"}, {"d", "x%4"}, {"e", "%41%2g"}, {"f", "A"}};
    for (const auto& [key, value] : expected)
        EXPECT_EQ(q.at(QLatin1String(key)), QString::fromLatin1(value)) << key;
}

TEST(ToURL, AddsSchemeAndRetriesEncoded)
{
    EXPECT_EQ(app::toURL(QStringLiteral("oa.example/a?b=1"))->toString(), QStringLiteral("http://oa.example/a?b=1"));
    EXPECT_EQ(app::toURL(QStringLiteral("ftp://h/x"))->scheme(), QStringLiteral("ftp"));
    const auto spaced = app::toURL(QStringLiteral("http://h/p?q=a b"));
    ASSERT_TRUE(spaced);
    EXPECT_EQ(spaced->toString(QUrl::FullyEncoded), QStringLiteral("http://h/p?q=a%20b"));
}

TEST(Substring, CountsCharactersNotCodeUnits)
{
    // substring(text, start, length) gives nothing when start plus length passes the character
    // count, or when length is zero. The flag pair, and e with its combining accent, each count as
    // one character.
    EXPECT_EQ(app::substring(QStringLiteral("abcdef"), 2, 3), QStringLiteral("cde"));
    EXPECT_FALSE(app::substring(QStringLiteral("abcdef"), 2, 5));
    EXPECT_FALSE(app::substring(QStringLiteral("abcdef"), 6, 1));
    EXPECT_FALSE(app::substring(QStringLiteral("abcdef"), 0, 0));
    EXPECT_EQ(app::substring(QStringLiteral("🇨🇳中文e\u0301x"), 1, 3), QStringLiteral("中文e\u0301"));
}

TEST(CharacterCount, CountsWhatAPersonSees)
{
    // Each of these emoji takes two UTF-16 units, yet counts as one character.
    const std::pair<QString, int> cases[] = {
        {QStringLiteral("13800000000"), 11},
        {QStringLiteral("🇨🇳中文e\u0301x"), 5},
        {QStringLiteral("😀😀😀😀😀😀"), 6},   // twelve UTF-16 units
        {QString(), 0},
    };
    for (const auto& [text, count] : cases)
        EXPECT_EQ(app::characterCount(text), count) << text.toStdString();
}

TEST(DeviceModel, LooksUpTheTable)
{
    EXPECT_EQ(app::modelNameForIdentifier(QStringLiteral("iPhone14,7")), QStringLiteral("iPhone 14"));
    EXPECT_EQ(app::modelNameForIdentifier(QStringLiteral("iPhone9,3")), QStringLiteral("美版、台版iPhone 7"));
    EXPECT_EQ(app::modelNameForIdentifier(QStringLiteral("x86_64")), QStringLiteral("Simulator"));
    EXPECT_EQ(app::modelNameForIdentifier(QStringLiteral("Pixel9,1")), QStringLiteral("Pixel9,1"));
}

} // namespace
