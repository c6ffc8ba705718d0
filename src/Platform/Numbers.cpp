#include "Platform/Numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform {

int RoundHalfEven(double value)
{
    // The default floating-point rounding mode is round-to-nearest-even.
    return static_cast<int>(std::nearbyint(value));
}

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

namespace {

// A text of the integer-field form, taken apart. The magnitude stops growing once it is past what
// 32 bits hold, so that a number of any length can be scanned.
struct TWholeNumber {
    bool Negative = false;
    bool Hex = false;
    std::uint64_t Magnitude = 0;
};

constexpr std::uint64_t MagnitudeCap = 0x100000000ull;

std::optional<TWholeNumber> ScanWholeNumber(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    TWholeNumber number;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        number.Negative = text[i] == u'-';
        ++i;
    }
    number.Hex = i < n && text[i] == u'$';
    if (number.Hex)
        ++i;
    if (i == n)
        return std::nullopt;

    // Only ASCII digits count: full-width digits and other scripts are not numbers here.
    for (; i < n; ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0 || (!number.Hex && digit > 9))
            return std::nullopt;
        number.Magnitude = std::min(number.Magnitude * (number.Hex ? 16u : 10u) + static_cast<std::uint64_t>(digit),
                                    MagnitudeCap);
    }
    return number;
}

// A hexadecimal number is an unsigned 32-bit pattern, a decimal one a signed 32-bit value.
bool FitsIn32Bits(const TWholeNumber& number)
{
    if (number.Hex)
        return number.Magnitude <= 0xFFFFFFFFull;
    return number.Magnitude < 0x80000000ull || (number.Negative && number.Magnitude == 0x80000000ull);
}

std::int32_t ValueOf(const TWholeNumber& number)
{
    if (number.Hex) {
        const auto pattern = static_cast<std::uint32_t>(number.Magnitude);
        return number.Negative ? static_cast<std::int32_t>(0u - pattern) : static_cast<std::int32_t>(pattern);
    }
    const auto value = static_cast<std::int64_t>(number.Magnitude);
    return static_cast<std::int32_t>(number.Negative ? -value : value);
}

} // namespace

std::optional<std::int32_t> ReadInt32(const QString& text)
{
    const auto number = ScanWholeNumber(text);
    if (!number || !FitsIn32Bits(*number))
        return std::nullopt;
    return ValueOf(*number);
}

std::optional<std::int32_t> ReadInt32Clamped(const QString& text)
{
    const auto number = ScanWholeNumber(text);
    if (!number)
        return std::nullopt;
    if (!FitsIn32Bits(*number))
        return number->Negative ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
    return ValueOf(*number);
}

std::optional<QString> WholeNumberFieldsProblem(std::initializer_list<QString> texts)
{
    if (std::any_of(texts.begin(), texts.end(), [](const QString& text) { return text.isEmpty(); }))
        return QStringLiteral("Must supply all values");
    if (std::any_of(texts.begin(), texts.end(), [](const QString& text) { return !ReadInt32Clamped(text); }))
        return QStringLiteral("Must supply integer values only!");
    return std::nullopt;
}

std::optional<std::int16_t> ReadIntField(const QString& text)
{
    const auto value = ReadInt32(text);
    if (!value || *value < std::numeric_limits<std::int16_t>::min()
        || *value > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(*value);
}

} // namespace Platform
