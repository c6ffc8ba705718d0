// Rounding, 16-bit wrap and the integer-field rule that every position and length is read with.

#include "Platform/Numbers.h"

#include <gtest/gtest.h>

using namespace Platform;

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour)
{
    const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2},
                                            {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {8.5, 8}, {140.5, 140}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(RoundHalfEven(value), expected) << value;
}

TEST(Wrap16, KeepsTheLowSixteenBitsAsSigned)
{
    EXPECT_EQ(Wrap16(32767), 32767);
    EXPECT_EQ(Wrap16(32768), -32768);
    EXPECT_EQ(Wrap16(65535), -1);
    EXPECT_EQ(Wrap16(65536), 0);
    EXPECT_EQ(Wrap16(70000), 4464);
    EXPECT_EQ(Wrap16(-32769), 32767);
}

TEST(ReadInt32, AcceptsTheFieldSyntax)
{
    const std::pair<const char*, std::int32_t> cases[] = {
        {"123", 123}, {"   123", 123}, {"+123", 123}, {"-123", -123}, {"$7B", 123}, {"$7b", 123},
        {"-$10", -16}, {"0", 0}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"$FFFFFFFF", -1}, {"$80000000", -2147483647 - 1}, {"007", 7}};
    for (const auto& [text, expected] : cases) {
        const auto value = ReadInt32(QString::fromLatin1(text));
        ASSERT_TRUE(value.has_value()) << text;
        EXPECT_EQ(*value, expected) << text;
    }
}

TEST(ReadInt32, RefusesAnythingElse)
{
    const QString cases[] = {QString(), QStringLiteral(" "), QStringLiteral("abc"), QStringLiteral("12a"),
                             QStringLiteral("123 "), QStringLiteral("-"), QStringLiteral("+"), QStringLiteral("$"),
                             QStringLiteral("$G"), QStringLiteral("1 2"), QStringLiteral("\t5"),
                             QStringLiteral("2147483648"), QStringLiteral("99999999999"),
                             QStringLiteral("$100000000"), QStringLiteral("--5"), QStringLiteral("1.5"),
                             QString::fromUtf8("\xEF\xBC\x91\xEF\xBC\x92"), // full-width digits
                             QString(10000, u'9')};
    for (const QString& text : cases)
        EXPECT_FALSE(ReadInt32(text).has_value()) << text.left(40).toStdString();
}

TEST(ReadIntField, RefusesNumbersOutsideSixteenBits)
{
    EXPECT_EQ(ReadIntField(QStringLiteral("32767")), std::optional<std::int16_t>(32767));
    EXPECT_EQ(ReadIntField(QStringLiteral("-32768")), std::optional<std::int16_t>(-32768));
    EXPECT_EQ(ReadIntField(QStringLiteral("$7FFF")), std::optional<std::int16_t>(32767));
    for (const char* text : {"32768", "-32769", "65536", "65636", "70000", "$FFFF", "99999999999"})
        EXPECT_FALSE(ReadIntField(QString::fromLatin1(text)).has_value()) << text;
}

TEST(ReadInt32Clamped, GivesANumberTooLargeFor32BitsTheLimitOfItsSign)
{
    const std::pair<const char*, std::int32_t> cases[] = {
        {"70000", 70000}, {"-123", -123}, {"$FFFFFFFF", -1}, {"2147483647", 2147483647},
        {"2147483648", 2147483647}, {"99999999999", 2147483647}, {"$100000000", 2147483647},
        {"-2147483648", -2147483647 - 1}, {"-2147483649", -2147483647 - 1}, {" -99999999999", -2147483647 - 1},
        {"-$1FFFFFFFF", -2147483647 - 1}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ReadInt32Clamped(QString::fromLatin1(text)), std::optional<std::int32_t>(expected)) << text;
    EXPECT_EQ(ReadInt32Clamped(QString(10000, u'9')), std::optional<std::int32_t>(2147483647));
    for (const char* text : {"", "12a", "123 ", "--5", "1.5", "$", "1e5"})
        EXPECT_FALSE(ReadInt32Clamped(QString::fromLatin1(text)).has_value()) << text;
}
