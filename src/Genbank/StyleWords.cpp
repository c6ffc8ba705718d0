#include "Genbank/StyleWords.h"

#include <QStringList>

#include <array>
#include <utility>

namespace Genbank {

namespace {

using TNumberWord = std::pair<const char16_t*, std::optional<int> TStyleWords::*>;

constexpr std::array<TNumberWord, 5> NumberWords = {{
    {u"style", &TStyleWords::Style},
    {u"thickness", &TStyleWords::Thickness},
    {u"start", &TStyleWords::Start},
    {u"end", &TStyleWords::End},
    {u"location", &TStyleWords::Location},
}};

using TFlagWord = std::pair<const char16_t*, bool TStyleWords::*>;

constexpr std::array<TFlagWord, 2> FlagWords = {{
    {u"show-location", &TStyleWords::ShowLocation},
    {u"show-start-end", &TStyleWords::ShowStartEnd},
}};

constexpr char16_t OutlineWord[] = u"outline";

} // namespace

QString StyleText(const TStyleWords& words)
{
    QStringList text;
    for (const auto& [name, member] : NumberWords)
        if (words.*member)
            text << QStringLiteral("%1=%2").arg(QStringView(name)).arg(*(words.*member));
    for (const auto& [name, member] : FlagWords)
        if (words.*member)
            text << QString::fromUtf16(name);
    if (words.Outline)
        text << QString::fromUtf16(OutlineWord) + u'=' + Platform::HexName(*words.Outline);
    return text.join(u' ');
}

std::optional<TStyleWords> ReadStyleText(const QString& text)
{
    TStyleWords words;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        bool understood = false;
        const qsizetype equals = word.indexOf(u'=');
        for (const auto& [name, member] : NumberWords) {
            if (equals < 0 || QStringView(word).first(equals) != QStringView(name) || words.*member)
                continue;
            bool isNumber = false;
            const int value = word.mid(equals + 1).toInt(&isNumber);
            if (!isNumber)
                return std::nullopt;
            words.*member = value;
            understood = true;
        }
        for (const auto& [name, member] : FlagWords) {
            if (word != QStringView(name) || words.*member)
                continue;
            words.*member = true;
            understood = true;
        }
        if (equals >= 0 && QStringView(word).first(equals) == QStringView(OutlineWord) && !words.Outline) {
            words.Outline = Platform::ReadHexName(QStringView(word).sliced(equals + 1));
            if (!words.Outline)
                return std::nullopt;
            understood = true;
        }
        if (!understood)
            return std::nullopt;
    }
    return words;
}

} // namespace Genbank
