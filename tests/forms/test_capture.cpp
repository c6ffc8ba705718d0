// The map as a picture: the capture holds the map bitmap and every label over it exactly as the
// window shows them, also while the window is hidden, and Copy hands it to the clipboard.

#include "DocumentBuilder.h"
#include "ProgramFixture.h"

#include "Drawform/Drawform.h"
#include "Map/Geometry.h"
#include "Map/PlacedLabels.h"
#include "Mapview/MapView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QRegion>

#include <cstdint>
#include <vector>

namespace {

const QRect MapArea(0, 37, 562, 450);

class CaptureTest : public ProgramTest {
protected:
    // A map with something of every layer: backbone, genes of several styles and leader lines on
    // the bitmap; the centre label, gene labels, a dozen site labels and the MCS box; and two site
    // labels dragged half past the map area, into the tool bar and into the status line.
    void BuildBusyMap()
    {
        namespace Doc = DocumentBuilder;
        DefinePlasmid(QStringLiteral("pBusy"), 4000, false);
        Doc::AddGene(QStringLiteral("ampR"), 100, 900, 1, 2);
        Doc::AddGene(QStringLiteral("lacZ alpha"), 2100, 1500, 5, 3);
        Doc::AddGene(QStringLiteral("ori"), 2600, 2900, 6, 1);
        Doc::AddGene(QStringLiteral("rop"), 1000, 1300, 0, 1);
        for (int i = 0; i < 12; ++i)
            Doc::AddSite(QStringLiteral("Site%1").arg(i), 200 + i * 300, i % 3 == 0);
        Doc::AddMcs(3300, 3500, {QStringLiteral("EcoRI"), QStringLiteral("SacI"), QStringLiteral("KpnI")}, true);
        const int half = SiteBounds(0).height() / 2;
        PlasmidForm->Document.MoveLabel({Map::TLabelKind::lkSite, 0}, {300, static_cast<std::int16_t>(-half)});
        PlasmidForm->Document.MoveLabel({Map::TLabelKind::lkSite, 1},
                                        {20, static_cast<std::int16_t>(MapArea.height() - half)});
        Settle();
    }

    static QRect SiteBounds(int index)
    {
        for (const Map::TPlacedLabel& label : PlasmidForm->Image1->Labels())
            if (label.Ref == Map::TLabelRef{Map::TLabelKind::lkSite, index})
                return label.Bounds;
        ADD_FAILURE() << "no label of site " << index;
        return {};
    }

    // Lets every pending layout and paint reach the window's backing store.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        PlasmidForm->repaint();
        QApplication::processEvents();
    }

    // The map area as the client area draws it.
    static QImage GrabbedMapArea() { return PlasmidForm->Client->grab(MapArea).toImage(); }
};

bool AllWhite(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (rgb.pixel(x, y) != 0xFFFFFFFF)
                return false;
    return true;
}

} // namespace

TEST_F(CaptureTest, BusyMapIsTheMapAreaAsTheWindowShowsIt)
{
    BuildBusyMap();
    const QImage capture = PlasmidForm->MapPicture();

    EXPECT_EQ(capture.size(), QSize(562, 450));
    EXPECT_TRUE(SameImage(capture, GrabbedMapArea(), QStringLiteral("busy-capture-vs-grab")));
    EXPECT_TRUE(SameImage(capture, ScreenMapArea(), QStringLiteral("busy-capture-vs-screen")));
}

TEST_F(CaptureTest, BusyMapHoldsTheBitmapAndEveryLabelAtItsPlace)
{
    BuildBusyMap();
    const QImage capture = PlasmidForm->MapPicture().convertToFormat(QImage::Format_RGB32);
    const QImage bitmap = MapBitmap().convertToFormat(QImage::Format_RGB32);

    // Every label that lies wholly over the map, with no label drawn above it, shows in the capture
    // as the window shows it, and covers the bitmap there.
    const Map::TPlacedLabels& labels = PlasmidForm->Image1->Labels();
    std::vector<QRect> drawn{PlasmidForm->Image1->CentreBounds()};
    for (const Map::TPlacedLabel& label : labels)
        drawn.push_back(label.Bounds);
    const QImage window = GrabbedMapArea().convertToFormat(QImage::Format_RGB32);
    int uncovered = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const QRect place = drawn[i];
        bool covered = false;
        for (std::size_t above = i + 1; above < drawn.size(); ++above)
            covered = covered || drawn[above].intersects(place);
        if (covered || !QRect(QPoint(0, 0), capture.size()).contains(place))
            continue;
        ++uncovered;
        const QString name = QStringLiteral("busy-label-%1").arg(i);
        EXPECT_TRUE(SameImage(capture.copy(place), window.copy(place), name));
        EXPECT_NE(capture.copy(place), bitmap.copy(place)) << name.toStdString();
    }
    EXPECT_GT(uncovered, 12) << "most labels lie free over the map";

    // Everywhere else it is the map bitmap: backbone and leader lines included.
    QRegion labelsArea;
    for (const QRect& place : drawn)
        labelsArea += place;
    int bitmapPixels = 0;
    int darkPixels = 0;
    for (int y = 0; y < capture.height(); ++y)
        for (int x = 0; x < capture.width(); ++x) {
            if (labelsArea.contains(QPoint(x, y)))
                continue;
            ++bitmapPixels;
            ASSERT_EQ(capture.pixel(x, y), bitmap.pixel(x, y)) << "at " << x << "," << y;
            darkPixels += capture.pixel(x, y) != 0xFFFFFFFF;
        }
    EXPECT_GT(bitmapPixels, 562 * 450 / 2);
    // The backbone: a ring of some 940 pixels, partly under labels.
    EXPECT_GT(darkPixels, 600);
    EXPECT_EQ(capture.pixel(Map::CentreX, Map::CentreY - Map::BaseRadius), 0xFF000000);
    EXPECT_EQ(capture.pixel(Map::CentreX - Map::BaseRadius, Map::CentreY), 0xFF000000);
}

TEST_F(CaptureTest, ToolBarAndStatusLineStayOut)
{
    BuildBusyMap();
    const QImage capture = PlasmidForm->MapPicture().convertToFormat(QImage::Format_RGB32);
    const QImage client = PlasmidForm->Client->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // The labels that reach into the tool bar and the status line are cut at the map's edges, and
    // their halves inside show there.
    const QRect top = SiteBounds(0);
    const QRect bottom = SiteBounds(1);
    ASSERT_LT(top.top(), 0);
    ASSERT_GT(bottom.bottom(), MapArea.height() - 1);
    const QImage bitmap = MapBitmap().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(capture.copy(top.x(), 0, top.width(), top.bottom() + 1),
              bitmap.copy(top.x(), 0, top.width(), top.bottom() + 1));
    EXPECT_NE(capture.copy(bottom.x(), bottom.y(), bottom.width(), MapArea.height() - bottom.y()),
              bitmap.copy(bottom.x(), bottom.y(), bottom.width(), MapArea.height() - bottom.y()));

    // Row by row, the capture is the client area from y 37 to 486 and nothing above or below.
    for (int y : {0, 1, 225, 448, 449})
        for (int x = 0; x < capture.width(); ++x)
            ASSERT_EQ(capture.pixel(x, y), client.pixel(x, y + MapArea.top())) << x << "," << y;
    const QRgb toolBarFace = client.pixel(200, 20);
    const QRgb statusFace = client.pixel(500, 500);
    ASSERT_NE(toolBarFace, 0xFFFFFFFF);
    ASSERT_NE(statusFace, 0xFFFFFFFF);
    EXPECT_EQ(capture.pixel(200, 0), 0xFFFFFFFF);
    EXPECT_EQ(capture.pixel(500, 449), 0xFFFFFFFF);
}

TEST_F(CaptureTest, IsTheSameWhileTheWindowIsMinimisedOrHidden)
{
    BuildBusyMap();
    const QImage shown = PlasmidForm->MapPicture();

    PlasmidForm->showMinimized();
    Settle();
    EXPECT_TRUE(SameImage(PlasmidForm->MapPicture(), shown, QStringLiteral("capture-minimised")));

    PlasmidForm->hide();
    Settle();
    EXPECT_TRUE(SameImage(PlasmidForm->MapPicture(), shown, QStringLiteral("capture-hidden")));

    PlasmidForm->showNormal();
    Settle();
    EXPECT_TRUE(SameImage(PlasmidForm->MapPicture(), shown, QStringLiteral("capture-shown-again")));
}

TEST_F(CaptureTest, CopyWithNoPlasmidPutsTheBlankMapAreaOnTheClipboard)
{
    // An earlier test's map is gone with its plasmid: nothing of it shows.
    QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
    PlasmidForm->Copy1->trigger();

    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(562, 450));
    EXPECT_TRUE(AllWhite(copied));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty()) << "the copy replaces what was there";
    EXPECT_TRUE(Messages.empty());
}

TEST_F(CaptureTest, CopyOfABusyMapIsItsCapture)
{
    BuildBusyMap();
    PlasmidForm->Copy1->trigger();

    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_TRUE(SameImage(copied, PlasmidForm->MapPicture(), QStringLiteral("copy-busy")));
    EXPECT_FALSE(AllWhite(copied));
}
