// The full redraw of an empty plasmid: the backbone alone, and nothing at all without a plasmid.

#include "Drawform/Drawform.h"
#include "Mapview/MapView.h"
#include "Paradia/Paradia.h"
#include "ProgramFixture.h"

#include <cmath>

namespace {

class RedrawTest : public ProgramTest {};

constexpr QRgb Black = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;

TEST_F(RedrawTest, ACircularMapIsTheBlackCircleOfRadius150AroundItsCentre)
{
    DefinePlasmid(QStringLiteral("pUC19"), 2686, false);
    const QImage map = MapBitmap();
    int black = 0;
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x) {
            const QRgb pixel = map.pixel(x, y);
            if (pixel == White)
                continue;
            ASSERT_EQ(pixel, Black) << x << "," << y;
            ++black;
            const double r = std::hypot(x - 278, y - 222);
            EXPECT_NEAR(r, 150.0, 0.75) << x << "," << y;
        }
    for (const QPoint p : {QPoint(278, 72), QPoint(278, 372), QPoint(128, 222), QPoint(428, 222)})
        EXPECT_EQ(map.pixel(p), Black) << p.x() << "," << p.y();
    // A thin ring: about 2 * pi * 150 / sqrt(2) .. 2 * pi * 150 pixels.
    EXPECT_GT(black, 660);
    EXPECT_LT(black, 945);
}

TEST_F(RedrawTest, ALinearMapIsTheLineFrom20To519AtY300)
{
    DefinePlasmid(QStringLiteral("pBR322"), 4361, true);
    const QImage map = MapBitmap();
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x) {
            const bool onLine = y == 300 && x >= 20 && x <= 519;
            ASSERT_EQ(map.pixel(x, y), onLine ? Black : White) << x << "," << y;
        }
}

TEST_F(RedrawTest, TheParameterFieldsWithoutAValidLengthChangeNothingOnARedraw)
{
    DefinePlasmid(QStringLiteral("pUC19"), 2686, false);
    const QImage before = MapBitmap();
    const QRect centre = PlasmidForm->Image1->CentreBounds();
    ASSERT_FALSE(centre.isEmpty());
    for (const char* text : {"", "abc", "0"}) {
        ParaDialog->PlasmidLength->SetText(QString::fromLatin1(text));
        ParaDialog->PlasmidName->SetText(QStringLiteral("other"));
        PlasmidForm->Image1->Redraw();
        EXPECT_TRUE(SameImage(MapBitmap(), before, QStringLiteral("redraw-no-length"))) << text;
        EXPECT_EQ(PlasmidForm->Image1->CentreBounds(), centre) << text;
        EXPECT_EQ(PlasmidForm->Document.Data().Plasmid.Name, QStringLiteral("pUC19"));
    }
}

TEST_F(RedrawTest, NewWhitensThePictureAndTakesEveryLabel)
{
    DefinePlasmid(QStringLiteral("pUC19"), 2686, false);
    Document::TSite site;
    site.Name = QStringLiteral("EcoRI");
    site.Location = 396;
    PlasmidForm->Document.AddSite(site);
    ASSERT_FALSE(PlasmidForm->Image1->Labels().empty());
    PlasmidForm->ClearAll();
    QImage white(562, 450, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_TRUE(SameImage(MapBitmap(), white, QStringLiteral("clear-screen")));
    EXPECT_TRUE(PlasmidForm->Image1->Labels().empty());
    EXPECT_TRUE(PlasmidForm->Image1->CentreBounds().isEmpty());
}

} // namespace
