// Arbitrary bytes the whole way from a map file to a painted map: loaded by the loader that Open and
// orbimap-render read files with, and painted with every label, as orbimap-render does, and once
// more with the labels arranged. Any file that Open would take must arrange and paint without a
// fault the sanitizers see, and into a picture of the map's size.

#include "Loading/MapLoader.h"
#include "Map/Arrange/ArrangeLabels.h"
#include "Map/DefaultPlaces.h"
#include "Map/MapPainter.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Fonts need a GUI application object; the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Loading::TLoadResult loaded = Loading::LoadMap(bytes, Loading::TMapKind::MapFile);
    if (!loaded.Map)
        return 0;
    Document::TDocumentData& document = loaded.Map->Document;
    Map::PlaceSitesAtDefaults(document);
    for (const bool arranged : {false, true}) {
        if (arranged)
            Map::ArrangeLabels(document, Map::DefaultMapFont(), Map::UnframedWindowSize);
        const QImage picture = Map::PaintMap(document, Map::DefaultMapFont(), Map::UnframedWindowSize);
        if (picture.size() != QSize(562, 450)) {
            std::fprintf(stderr, "Broken rule: the painted map is 562 x 450\n");
            std::abort();
        }
    }
    return 0;
}
