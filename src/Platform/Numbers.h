#pragma once
// Number rules shared by the whole program: rounding, 16-bit positions and the one rule by which
// every integer field is read.

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <optional>

namespace Platform {

// Round to nearest, halves to the even neighbour: 0.5 gives 0, 1.5 gives 2, 2.5 gives 2.
int RoundHalfEven(double value);

// The value of a hexadecimal digit, either case; -1 for any other character.
int HexDigit(QChar c);

// Keeps the low 16 bits of a value as a signed number, without undefined behaviour.
constexpr std::int16_t Wrap16(std::int64_t value)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(value) & 0xFFFFu));
}

// Reads leading blanks, an optional sign, then decimal digits or "$" and hexadecimal digits, and
// nothing after them. The value must fit in 32 bits (a hexadecimal number as an unsigned 32-bit
// pattern, so $FFFFFFFF is -1). Anything else gives nothing.
std::optional<std::int32_t> ReadInt32(const QString& text);
// ReadInt32 for a number of any size: one that does not fit in 32 bits gives the 32-bit limit of
// its sign, so that it can be refused for its size rather than taken as no number at all.
std::optional<std::int32_t> ReadInt32Clamped(const QString& text);
// Why fields that must each hold a whole number cannot be taken, in the words of the program's
// error box, or nothing when every one reads by ReadInt32Clamped: "Must supply all values" while
// one is empty, else "Must supply integer values only!" while one holds no number.
std::optional<QString> WholeNumberFieldsProblem(std::initializer_list<QString> texts);

// The integer-field rule of the program: ReadInt32, and the value must also lie in the 16-bit
// signed range (70000 is refused rather than turned into 4464).
std::optional<std::int16_t> ReadIntField(const QString& text);

} // namespace Platform
