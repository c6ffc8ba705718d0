#pragma once
// The bytes of a map file and the plain document they stand for. Nothing here knows the dialogs or
// the labels: ReadPlaFile and WritePlaFile move the document between these records and the program.
//
// A map file is a 779-byte header followed by the site records, the MCS record with its name
// entries, the gene records and the notes lines, each section as long as its count in the header
// says. Integers are signed 16-bit little-endian, flags one byte, texts 256-byte fields (a length
// byte and 255 character bytes in Windows-1252).

#include "Platform/Rgb.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace Document {

// Every member has an initializer, so a record can be written naming only the fields it sets.
//
// Label positions of sites and of the MCS are in map-picture coordinates, that is a label's Top
// minus the tool bar's height; gene label positions are stored as the gene object holds them.
struct TPlaSite {
    QString Name{};
    bool ShowLocation = false;
    std::int16_t Location = 0;
    std::int16_t LabelX = 0;
    std::int16_t LabelY = 0;
    // The caption's own colour, none for black; the file keeps none yet.
    std::optional<Platform::TRgb> CaptionColour{};

    bool operator==(const TPlaSite&) const = default;
};

struct TPlaMcs {
    QString Caption{};
    bool ShowStartEnd = false;
    std::int16_t StartPos = 0;
    std::int16_t EndPos = 0;
    std::int16_t LabelX = 0;
    std::int16_t LabelY = 0;
    // The site names of the MCS list, its entries 1..n (entry 0 is the MCS itself).
    QStringList Names{};

    bool operator==(const TPlaMcs&) const = default;
};

struct TPlaGene {
    QString Name{};
    std::int16_t StartPos = 0;
    std::int16_t EndPos = 0;
    std::int16_t Style = 0;
    std::int16_t Thickness = 0;
    std::int16_t CircLeft = 0;
    std::int16_t CircTop = 0;
    std::int16_t LinLeft = 0;
    std::int16_t LinTop = 0;
    // The gene's own colours, none for the style's; the file keeps none yet.
    std::optional<Platform::TRgb> FillColour{};
    std::optional<Platform::TRgb> OutlineColour{};

    bool operator==(const TPlaGene&) const = default;
};

struct TPlaDocument {
    QString Name{};
    std::int16_t Length = 0;
    QString Date{};
    QString Author{};
    bool Linear = false;
    std::vector<TPlaSite> Sites{};
    std::optional<TPlaMcs> Mcs{};
    std::vector<TPlaGene> Genes{};
    QStringList Notes{};

    bool operator==(const TPlaDocument&) const = default;
};

inline constexpr int PlaHeaderSize = 779;
inline constexpr int PlaSiteRecordSize = 263;
inline constexpr int PlaMcsRecordSize = 265;
inline constexpr int PlaTextEntrySize = 258;
inline constexpr int PlaGeneRecordSize = 272;

// What the program shows for a file that ends inside a record or entry.
inline constexpr char ReadBeyondEndOfFile[] = "Read beyond end of file";

// The whole file for the document. Each text is cut to the 255 bytes its field holds (after
// conversion to Windows-1252, where a character the code page lacks becomes '?'). A section is
// written with at most as many records as its 16-bit count can say (32767; 32766 MCS names, as the
// MCS itself is the first entry of its count), so the file always reads back as it was written.
// Text entries are written with the entry size 256; unused bytes of a text field are zeros.
QByteArray EncodePla(const TPlaDocument& document);

// Exactly one of the two is set.
struct TDecodeResult {
    std::optional<TPlaDocument> Document{};
    QString Error{};
};

// Reads a whole file; nothing in it is trusted. The error is the first problem in file order.
// - A count of 0 or less reads no records of its section; bytes after the last section are ignored.
// - A file that ends inside the header, a record or an entry gives "Read beyond end of file". So
//   does a count larger than the bytes left can hold; the memory taken is bounded by the file's
//   size, never by a count.
// - A text entry whose entry size lies outside 0..256 makes the file damaged:
//   "Damaged map file: a text entry of 300 bytes".
// - A shorter entry size n holds the first n bytes of a text field: no bytes is the empty text,
//   otherwise the length byte and n - 1 character bytes; a length byte that claims more characters
//   than the entry holds gives the characters that are there. The next entry follows those n bytes.
// - A flag is true for any byte but 0. The bytes of a text field after its length are ignored.
TDecodeResult DecodePla(const QByteArray& bytes);

} // namespace Document
