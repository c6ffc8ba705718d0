// The map as a picture: the capture holds the map bitmap and every label over it exactly as the
// window shows them, also while the window is hidden, and Copy hands it to the clipboard.

#include "DocumentBuilder.h"
#include "ProgramFixture.h"

#include "Drawform/Drawform.h"
#include "Genedia/Genedia.h"
#include "Mapdraw/Mapdraw.h"
#include "Mapoutput/Mapoutput.h"
#include "Mcsdia/Mcsdia.h"
#include "Tmcs/Tmcs.h"
#include "Sitedia/Sitedia.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLabel>

#include <memory>
#include <vector>

namespace {

const QRect MapArea(0, 37, 562, 450);

class CaptureTest : public ProgramTest {
protected:
    void TearDown() override
    {
        PlainLabels.clear();
        ProgramTest::TearDown();
    }

    // A map with something of every layer: backbone, genes of several styles and leader lines on
    // the bitmap; the centre label, gene labels, a dozen site labels and the MCS box; and labels that
    // reach past the map area into the tool bar and the status line.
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
        GeneDialog->DrawGene();
        AddPlainLabel(QStringLiteral("over the tool bar edge"), 300, 28, Qt::yellow);
        AddPlainLabel(QStringLiteral("over the status line edge"), 20, 478, Qt::cyan);
        AddPlainLabel(QStringLiteral("ori"), 240, 120, Qt::white);
        Settle();
    }

    void AddPlainLabel(const QString& text, int left, int top, QColor background)
    {
        auto label = std::make_unique<QLabel>(text, PlasmidForm->Client);
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, background);
        label->setPalette(palette);
        label->move(left, top);
        label->adjustSize();
        label->show();
        label->raise();
        PlainLabels.push_back(std::move(label));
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

    std::vector<std::unique_ptr<QLabel>> PlainLabels;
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
    const QImage capture = Mapoutput::CaptureMap();

    EXPECT_EQ(capture.size(), QSize(562, 450));
    EXPECT_TRUE(SameImage(capture, GrabbedMapArea(), QStringLiteral("busy-capture-vs-grab")));
    EXPECT_TRUE(SameImage(capture, ScreenMapArea(), QStringLiteral("busy-capture-vs-screen")));
}

TEST_F(CaptureTest, BusyMapHoldsTheBitmapAndEveryLabelAtItsPlace)
{
    BuildBusyMap();
    const QImage capture = Mapoutput::CaptureMap().convertToFormat(QImage::Format_RGB32);
    const QImage bitmap = MapBitmap().convertToFormat(QImage::Format_RGB32);

    // Every label that lies wholly over the map, with no label above it, shows in the capture as it
    // paints itself.
    std::vector<QWidget*> overlays{PlasmidForm->ParaPanel};
    for (int i = 0; i < GeneDialog->GeneCount(); ++i)
        overlays.push_back(GeneDialog->Gene(i));
    for (int i = 0; i < SiteDialog->LstSite->Count(); ++i)
        overlays.push_back(qobject_cast<QWidget*>(SiteDialog->LstSite->Object(i)));
    overlays.push_back(MCSDialog->Mcs());
    overlays.push_back(PlainLabels.back().get());
    const QObjectList stack = PlasmidForm->Client->children(); // bottom to top
    const auto coveredFromAbove = [&stack](QWidget* overlay) {
        for (qsizetype i = stack.indexOf(overlay) + 1; i < stack.size(); ++i) {
            const auto* above = qobject_cast<QWidget*>(stack[i]);
            if (above && above->isVisible() && above->geometry().intersects(overlay->geometry()))
                return true;
        }
        return false;
    };
    int uncovered = 0;
    for (QWidget* overlay : overlays) {
        if (coveredFromAbove(overlay))
            continue;
        ++uncovered;
        ASSERT_TRUE(overlay->isVisible());
        const QRect place = overlay->geometry().translated(-MapArea.topLeft());
        ASSERT_TRUE(QRect(QPoint(0, 0), capture.size()).contains(place)) << overlay->metaObject()->className();
        EXPECT_TRUE(SameImage(capture.copy(place), overlay->grab().toImage(),
                              QStringLiteral("busy-overlay-") + QString::fromLatin1(overlay->metaObject()->className())));
    }
    EXPECT_GT(uncovered, 12) << "most labels lie free over the map";

    // Everywhere else it is the map bitmap: backbone and leader lines included.
    QRegion labelsArea;
    for (QObject* child : PlasmidForm->Client->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget != PlasmidForm->Image1 && widget->isVisible())
            labelsArea += widget->geometry().translated(-MapArea.topLeft());
    }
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
    const QImage capture = Mapoutput::CaptureMap().convertToFormat(QImage::Format_RGB32);
    const QImage client = PlasmidForm->Client->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // The labels that reach into the tool bar and the status line are cut at the map's edges.
    QLabel* top = PlainLabels[0].get();
    QLabel* bottom = PlainLabels[1].get();
    ASSERT_LT(top->y(), MapArea.top());
    ASSERT_GT(bottom->geometry().bottom(), MapArea.bottom());
    const QImage topLabel = top->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage bottomLabel = bottom->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(capture.copy(top->x(), 0, top->width(), 1), topLabel.copy(0, MapArea.top() - top->y(), top->width(), 1));
    EXPECT_EQ(capture.copy(bottom->x(), capture.height() - 1, bottom->width(), 1),
              bottomLabel.copy(0, MapArea.bottom() - bottom->y(), bottom->width(), 1));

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
    const QImage shown = Mapoutput::CaptureMap();

    PlasmidForm->showMinimized();
    Settle();
    EXPECT_TRUE(SameImage(Mapoutput::CaptureMap(), shown, QStringLiteral("capture-minimised")));

    PlasmidForm->hide();
    Settle();
    EXPECT_TRUE(SameImage(Mapoutput::CaptureMap(), shown, QStringLiteral("capture-hidden")));

    PlasmidForm->showNormal();
    Settle();
    EXPECT_TRUE(SameImage(Mapoutput::CaptureMap(), shown, QStringLiteral("capture-shown-again")));
}

TEST_F(CaptureTest, CopyWithNoPlasmidPutsTheBlankMapAreaOnTheClipboard)
{
    // As after start-up: the fixture empties the document but leaves an earlier test's centre label.
    PlasmidForm->ParaPanel->hide();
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
    EXPECT_TRUE(SameImage(copied, Mapoutput::CaptureMap(), QStringLiteral("copy-busy")));
    EXPECT_FALSE(AllWhite(copied));
}
