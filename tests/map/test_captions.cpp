// A caption is drawn from its text laid out once; it must give the very pixels of the painter's own
// centring of the text in the label's bounds, in any map font, also when the bounds are narrower
// than the text or the text holds tabs.

#include "Map/Labels.h"
#include "Platform/Fonts.h"
#include "TestOutput.h"
#include "TestPrinters.h"

#include <QFontInfo>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage Drawn(const QRect& bounds, const QFont& font, const QString& text, bool byThePainter)
{
    if (!byThePainter) {
        // A caption drawn a second time comes from its laid-out text: that is the way checked here.
        QImage first(120, 40, QImage::Format_RGB32);
        QPainter painter(&first);
        Map::DrawCaption(painter, bounds, font, text);
    }
    QImage image(120, 40, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    if (byThePainter) {
        painter.fillRect(bounds, Qt::white);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(bounds, Qt::AlignCenter | Qt::TextExpandTabs, text);
    } else {
        Map::DrawCaption(painter, bounds, font, text);
    }
    return image;
}

TEST(Captions, ACaptionIsCentredAsThePainterCentresItsText)
{
    // Fonts of the package the program depends on, so that each is drawn in the face it names
    // wherever the tests run, where a missing font would be drawn in a stand-in.
    struct TFont {
        const char* Family;
        int PixelHeight;
        bool Bold;
        bool Italic;
        const char* Drawn; // the family the font is drawn in
    };
    const TFont fonts[] = {{"Arial", 12, true, false, "Liberation Sans"},
                           {"Arial", 9, false, false, "Liberation Sans"},
                           {"Liberation Serif", 15, true, false, "Liberation Serif"},
                           {"Liberation Mono", 11, false, false, "Liberation Mono"},
                           {"Liberation Sans", 14, true, true, "Liberation Sans"}};
    const QString texts[] = {QStringLiteral("EcoRI"), QStringLiteral("lacZ alpha"), QStringLiteral("HindIII 2617"),
                             QStringLiteral("i"), QStringLiteral("W\tW"), QStringLiteral("ÄÖÜ ß"), QStringLiteral("fff")};
    int font = 0;
    for (const TFont& chosen : fonts) {
        QFont mapFont = Platform::MakeFont(QString::fromLatin1(chosen.Family), chosen.PixelHeight, chosen.Bold);
        mapFont.setItalic(chosen.Italic);
        const QFontInfo face(mapFont);
        EXPECT_EQ(face.family(), QString::fromLatin1(chosen.Drawn)) << "font " << font;
        EXPECT_EQ(face.italic(), chosen.Italic) << "font " << font;
        for (const QString& text : texts) {
            const int width = Map::TextWidth(mapFont, text);
            // As wide as the text, one blank wider, narrower; at odd and even places.
            for (const QRect& bounds : {QRect(3, 4, width, 18), QRect(4, 5, width + Map::TextWidth(mapFont, " "), 19),
                                        QRect(5, 3, width - 3, 24)}) {
                const QString name = QStringLiteral("font %1 %2 %3").arg(font).arg(text).arg(bounds.width());
                EXPECT_TRUE(SameImage(Drawn(bounds, mapFont, text, false), Drawn(bounds, mapFont, text, true), name));
            }
        }
        ++font;
    }
}

} // namespace
