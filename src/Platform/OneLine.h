#pragma once
// Messages that must stay on one line whatever text they quote, such as a file name that holds a
// line break.

#include <QString>

namespace Platform {

// The text with line breaks, other control characters and line separators written as escapes:
// "\n", "\r", "\t", "\x1b", "\u2028". Everything else stays as it is.
QString OneLine(const QString& text);

} // namespace Platform
