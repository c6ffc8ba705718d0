/*
 * Copies a text character by character, writing those that would break or disturb a line as
 * escapes.
 */
#include "Platform/OneLine.h"

namespace Platform {

QString OneLine(const QString& text)
{
    QString line;
    line.reserve(text.size());
    for (const QChar c : text) {
        // Line feed, carriage return and tab are control characters too, so they are tested before
        // the category. Code 7 becomes \x07, padded to two digits.
        const int code = c.unicode();
        if (code == '\n')
            line += QStringLiteral("\\n");
        else if (code == '\r')
            line += QStringLiteral("\\r");
        else if (code == '\t')
            line += QStringLiteral("\\t");
        else if (c.category() == QChar::Other_Control)
            line += QStringLiteral("\\x%1").arg(code, 2, 16, QLatin1Char('0'));
        else if (c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph)
            line += QStringLiteral("\\u%1").arg(code, 4, 16, QLatin1Char('0'));
        else
            line += c;
    }
    return line;
}

} // namespace Platform
