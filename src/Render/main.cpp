// orbimap-render MAP.pla OUT.png: the map of a file as the program shows it, written as a picture;
// a MAP named .gb, .gbk or .genbank is read as a GenBank file; --arrange-labels, anywhere, first
// arranges the labels as Data > Arrange labels does. It needs no display and no window: the map is
// painted from the document alone. On any failure it says so in one line on standard error,
// exits with 1 and leaves no picture behind.

#include "Document/DocumentRecord.h"
#include "Document/MapFile.h"
#include "Genbank/GenbankFile.h"
#include "Map/ArrangeLabels.h"
#include "Map/DefaultPlaces.h"
#include "Map/MapPainter.h"
#include "Platform/Headless.h"
#include "Platform/OneLine.h"
#include "Platform/SafeFile.h"

#include <QBuffer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>

namespace {

const char Usage[] =
    "Usage: orbimap-render MAP.pla OUT.png\n"
    "       orbimap-render MAP.gb OUT.png   (a GenBank file: .gb, .gbk or .genbank)\n"
    "Reads a plasmid map file and writes its map, as the program shows it (562 x 450 pixels,\n"
    "labels included), as a PNG picture. Needs no display. Exits with 0 on success and 1 when\n"
    "the map file cannot be read or the picture cannot be written; then nothing is written\nand an old picture of that name stays as it was.\n"
    "  --arrange-labels  draws the labels that are not pinned where Data > Arrange labels puts\n"
    "                    them, and prints how many found no room\n";

// Takes the option out of the arguments wherever it stands; whether it was there.
bool TakeOption(int& argc, char* argv[], const char* option)
{
    const auto end =
        std::remove_if(argv + 1, argv + argc, [option](const char* argument) { return qstrcmp(argument, option) == 0; });
    const bool found = end != argv + argc;
    argc = static_cast<int>(end - argv);
    return found;
}

int Fail(const QString& message)
{
    // One line, also when a file name holds a line break.
    std::fprintf(stderr, "orbimap-render: %s\n", qPrintable(Platform::OneLine(message)));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    const bool arrangeLabels = TakeOption(argc, argv, "--arrange-labels");
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--help") == 0 || qstrcmp(argv[i], "-h") == 0) {
            std::fputs(Usage, stdout);
            return 0;
        }
    if (argc != 3) {
        std::fputs(Usage, stderr);
        return 2;
    }
    Platform::PrepareHeadless("orbimap-render");
    QGuiApplication app(argc, argv);
    const QString mapFile = QString::fromLocal8Bit(argv[1]);
    const QString pictureFile = QString::fromLocal8Bit(argv[2]);

    Document::TDocumentData document;
    if (Genbank::IsGenbankFileName(mapFile)) {
        Genbank::TFileImport read = Genbank::ImportGenbankFile(mapFile);
        if (!read.Import)
            return Fail(QStringLiteral("%1: %2").arg(mapFile, read.Error));
        document = std::move(read.Import->Document);
        Map::PlaceNewLabels(document);
    } else {
        try {
            document = Document::FromRecord(Document::ReadDocument(mapFile));
        } catch (const Document::EInOutError& error) {
            return Fail(QStringLiteral("%1: %2").arg(mapFile, error.Message()));
        }
    }
    // As the program opens a map: the site labels at their default places, the map font it starts
    // with, and the main window as it is with no window frame around it.
    Map::PlaceSitesAtDefaults(document);
    if (arrangeLabels) {
        const QString leftOut = Map::LabelsLeftOutMessage(
            static_cast<int>(Map::ArrangeLabels(document, Map::DefaultMapFont(), Map::UnframedWindowSize).size()));
        if (!leftOut.isEmpty())
            std::printf("%s\n", qPrintable(leftOut));
    }
    const QImage picture = Map::PaintMap(document, Map::DefaultMapFont(), Map::UnframedWindowSize);

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A map is mostly white: light compression keeps the file small and the command quick.
    if (!picture.save(&buffer, "PNG", 80))
        return Fail(QStringLiteral("%1: the picture could not be made").arg(pictureFile));
    if (const QString problem = Platform::SaveFileAtomically(pictureFile, png); !problem.isEmpty())
        return Fail(QStringLiteral("%1: %2").arg(pictureFile, problem));
    return 0;
}
