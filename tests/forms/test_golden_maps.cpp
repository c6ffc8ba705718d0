// Golden maps: whole maps as the user makes them, each kept in tests/golden/ as the picture that
// Copy gives and the bytes that Save writes, and compared pixel for pixel and byte for byte. Unlike a
// comparison of two of the program's own computations, a golden also catches a fault that every way
// of drawing or writing shares: a missing figure, a shifted map, a changed byte.
//
// The goldens change only on purpose: ORBIMAP_WRITE_GOLDENS=1 makes this test write what the program
// makes now into tests/golden/ in place of comparing; look at every picture before committing it. A
// golden that is missing fails the test.
//
// The maps whose label places come from a file open tests/golden/input/labels-moved-*.pla. They were
// made once with the program under a real display: a map of sites, an MCS and genes, every kind of
// label dragged away from its default place with the mouse, saved.

#include "DocumentBuilder.h"
#include "TestFiles.h"
#include "Processes.h"
#include "ProgramFixture.h"

#include "Drawform/Drawform.h"
#include "Map/DefaultPlaces.h"
#include "Map/MapPainter.h"
#include "Document/DocumentRecord.h"
#include "Document/MapFile.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QStandardPaths>

#include <ostream>
#include <string>
#include <vector>

namespace {

namespace Doc = DocumentBuilder;

const QDir GoldenDir(QStringLiteral(ORBIMAP_GOLDEN_DIR));

bool WritingGoldens() { return qEnvironmentVariable("ORBIMAP_WRITE_GOLDENS") == QLatin1String("1"); }

class GoldenMapTest;
using TBuild = void (GoldenMapTest::*)(bool linear);

enum class TKinds { Both, CircularOnly };
// Some maps are also rendered by orbimap-render from their golden file and printed, and both must
// give the golden picture.
enum class TOutputs { Capture, AlsoRenderedAndPrinted };

struct TGoldenMap {
    const char* Name;
    TBuild Build;
    TKinds Kinds;
    TOutputs Outputs;
};

struct TGoldenCase {
    const TGoldenMap* Map;
    bool Linear;
    std::string Name() const { return std::string(Map->Name) + (Linear ? "Linear" : "Circular"); }
    friend void PrintTo(const TGoldenCase& mapCase, std::ostream* os) { *os << mapCase.Name(); }
};

testing::AssertionResult SameBytes(const QByteArray& actual, const QByteArray& expected, const QString& name)
{
    if (actual == expected)
        return testing::AssertionSuccess();
    const QString actualFile = TestOutputDir() + u'/' + name + QStringLiteral("-actual.pla");
    WriteFileBytes(actualFile, actual);
    qsizetype first = 0;
    while (first < actual.size() && first < expected.size() && actual[first] == expected[first])
        ++first;
    return testing::AssertionFailure() << actual.size() << " bytes where " << expected.size()
                                       << " were expected, the first difference at offset " << first << "; see "
                                       << actualFile.toStdString();
}

// The golden file, which must exist: goldens are never made on the fly.
testing::AssertionResult GoldenExists(const QString& fileName)
{
    if (QFile::exists(fileName))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "no golden " << fileName.toStdString()
                                       << "; ORBIMAP_WRITE_GOLDENS=1 writes it from the program as it is";
}

class GoldenMapTest : public ProgramTest, public testing::WithParamInterface<TGoldenCase> {
public:
    void BuildEmpty(bool linear) { DefinePlasmid(QStringLiteral("pEmpty"), 3000, linear); }

    // The nine styles side by side, every other one running against the numbering.
    void BuildGeneStyles(bool linear)
    {
        DefinePlasmid(QStringLiteral("pStyles"), 9000, linear);
        for (int style = 0; style < 9; ++style) {
            const int from = 150 + style * 1000;
            const int to = from + 700;
            const bool reversed = style % 2 == 1;
            Doc::AddGene(QStringLiteral("s%1").arg(style + 1), reversed ? to : from, reversed ? from : to, style, 2);
        }
    }

    // The four thicknesses of an arrow and of a box with its direction arrow, whose half widths
    // follow different rules.
    void BuildGeneThicknesses(bool linear)
    {
        DefinePlasmid(QStringLiteral("pThick"), 8000, linear);
        for (int thickness = 0; thickness < 4; ++thickness) {
            Doc::AddGene(QStringLiteral("a%1").arg(thickness), 150 + thickness * 1000, 850 + thickness * 1000, 0,
                         thickness);
            Doc::AddGene(QStringLiteral("b%1").arg(thickness), 4150 + thickness * 1000, 4850 + thickness * 1000, 5,
                         thickness);
        }
    }

    void BuildSites(bool linear)
    {
        DefinePlasmid(QStringLiteral("pSites"), 6000, linear);
        const char* names[] = {"EcoRI", "BamHI", "HindIII", "PstI", "SalI", "XbaI"};
        for (int i = 0; i < 6; ++i)
            Doc::AddSite(QString::fromLatin1(names[i]), 400 + i * 1000, i % 2 == 0);
    }

    void BuildMcs(bool linear)
    {
        DefinePlasmid(QStringLiteral("pMcs"), 5000, linear);
        Doc::AddMcs(4850, 4950,
                    {QStringLiteral("EcoRI"), QStringLiteral("SacI"), QStringLiteral("KpnI"), QStringLiteral("SmaI"),
                     QStringLiteral("BamHI")},
                    true);
    }

    void BuildMcsThroughZero(bool linear)
    {
        DefinePlasmid(QStringLiteral("pZero"), 4000, linear);
        Doc::AddMcs(3700, 300, {QStringLiteral("NotI"), QStringLiteral("XhoI"), QStringLiteral("SpeI")}, true);
    }

    // Genes through position 0 over one another and beside an ordinary gene, under a site's leader
    // line: an arrow running forward through 0 on top of a box with its direction arrows running
    // back through 0; on a linear map each is two pieces at the ends of the bar.
    void BuildGenesThroughZero(bool linear)
    {
        DefinePlasmid(QStringLiteral("pOri"), 6000, linear);
        AddGeneThroughZero(QStringLiteral("repA"), 5600, 400, 2, 1);
        AddGeneThroughZero(QStringLiteral("kanR"), 2200, 5000, 4, 3);
        Doc::AddGene(QStringLiteral("cat"), 2600, 3800, 0, 2);
        Doc::AddSite(QStringLiteral("NotI"), 100, true);
    }

    // Sites, genes and the MCS that start or end at 0 or at the length.
    void BuildEdgePositions(bool linear)
    {
        DefinePlasmid(QStringLiteral("pEdge"), 3000, linear);
        Doc::AddGene(QStringLiteral("first"), 0, 500, 1, 2);
        Doc::AddGene(QStringLiteral("last"), 3000, 2500, 3, 2);
        Doc::AddMcs(0, 250, {QStringLiteral("AscI"), QStringLiteral("FseI")});
        Doc::AddSite(QStringLiteral("Origin"), 0, true);
        Doc::AddSite(QStringLiteral("Length"), 3000);
    }

    // A plasmid such as a user draws: 2686 bp, 3 genes, 12 sites and an MCS of 13 names.
    void BuildTypical(bool linear)
    {
        DefinePlasmid(QStringLiteral("pUC19"), 2686, linear);
        const std::pair<const char*, int> sites[] = {{"AatII", 2617}, {"SspI", 2501}, {"XmnI", 2294}, {"ScaI", 2177},
                                                     {"PvuI", 2066},  {"AlwNI", 1217}, {"AflIII", 806}, {"NdeI", 183},
                                                     {"KasI", 235},   {"EcoRI", 396},  {"HindIII", 447}, {"BsaI", 1766}};
        for (int i = 0; i < 12; ++i)
            Doc::AddSite(QString::fromLatin1(sites[i].first), sites[i].second, i % 4 == 0);
        QStringList names;
        for (const char* name : {"EcoRI", "SacI", "KpnI", "SmaI", "BamHI", "XbaI", "SalI", "AccI", "HincII", "PstI",
                                 "SbfI", "SphI", "HindIII"})
            names << QString::fromLatin1(name);
        Doc::AddMcs(396, 454, names);
        Doc::AddGene(QStringLiteral("lacZ alpha"), 469, 146, 2, 2);
        Doc::AddGene(QStringLiteral("bla"), 2486, 1626, 4, 1);
        Doc::AddGene(QStringLiteral("ori"), 867, 1455, 6, 3);
    }

    // Labels at the places the file gives, opened as the user opens a file.
    void OpenLabelsMoved(bool linear)
    {
        AnswerFileDialog(GoldenDir.filePath(linear ? QStringLiteral("input/labels-moved-linear.pla")
                                                   : QStringLiteral("input/labels-moved-circular.pla")));
        PlasmidForm->Open1Click();
    }

protected:
    // A gene through position 0 with its labels at their default places, put into the document as
    // "Add gene" puts one.
    static void AddGeneThroughZero(const QString& name, int start, int end, int style, int thickness)
    {
        Document::TGene gene{.Name = name,
                             .Start = static_cast<std::int16_t>(start),
                             .End = static_cast<std::int16_t>(end),
                             .Style = static_cast<std::int16_t>(style),
                             .Thickness = static_cast<std::int16_t>(thickness),
                             .ThroughOrigin = true};
        const Map::TGeneLabelPlaces places = Map::DefaultGeneLabelPlaces(PlasmidForm->Document.Length(), gene);
        gene.CircLabel = places.Circ;
        gene.LinLabel = places.Lin;
        PlasmidForm->Document.AddGene(gene);
    }

    void TearDown() override
    {
        PlasmidForm->PrinterSetupDialog1.Printer().setOutputFileName(QString());
        ProgramTest::TearDown();
    }

    QString Output(const QString& name) const { return QDir(TestOutputDir()).filePath(name); }

    // Save As into the test's own folder, as the user saves; the bytes written.
    QByteArray Saved(const QString& name)
    {
        const QString file = Output(name + QStringLiteral(".pla"));
        AnswerFileDialog(file);
        PlasmidForm->SaveAs1Click();
        return FileBytes(file);
    }

    // Print into a PDF file; the map picture the page holds, as it was put there.
    QImage PrintedMap(const QString& name)
    {
        const QString pdf = Output(name + QStringLiteral(".pdf"));
        QPrinter& printer = PlasmidForm->PrinterSetupDialog1.Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        PlasmidForm->Print1Click();
        const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
        if (pdfimages.isEmpty()) {
            ADD_FAILURE() << "pdfimages is missing; make setup installs it";
            return {};
        }
        const QString prefix = Output(name + QStringLiteral("-printed"));
        RunProcess(pdfimages, {QStringLiteral("-png"), pdf, prefix});
        return QImage(prefix + QStringLiteral("-000.png"));
    }
};

using enum TKinds;
using enum TOutputs;
const TGoldenMap Maps[] = {
    {"Empty", &GoldenMapTest::BuildEmpty, Both, Capture},
    {"GeneStyles", &GoldenMapTest::BuildGeneStyles, Both, Capture},
    {"GeneThicknesses", &GoldenMapTest::BuildGeneThicknesses, Both, Capture},
    {"Sites", &GoldenMapTest::BuildSites, Both, Capture},
    {"Mcs", &GoldenMapTest::BuildMcs, Both, Capture},
    {"McsThroughZero", &GoldenMapTest::BuildMcsThroughZero, CircularOnly, Capture},
    {"EdgePositions", &GoldenMapTest::BuildEdgePositions, Both, Capture},
    {"GenesThroughZero", &GoldenMapTest::BuildGenesThroughZero, Both, AlsoRenderedAndPrinted},
    {"LabelsFromFile", &GoldenMapTest::OpenLabelsMoved, Both, AlsoRenderedAndPrinted},
    {"Typical", &GoldenMapTest::BuildTypical, Both, AlsoRenderedAndPrinted},
};

std::vector<TGoldenCase> AllCases()
{
    std::vector<TGoldenCase> cases;
    for (const TGoldenMap& map : Maps) {
        cases.push_back({&map, false});
        if (map.Kinds == Both)
            cases.push_back({&map, true});
    }
    return cases;
}

TEST_P(GoldenMapTest, ShowsAndSavesTheRecordedMap)
{
    const TGoldenCase& c = GetParam();
    (this->*c.Map->Build)(c.Linear);
    ASSERT_TRUE(Messages.empty()) << Messages.front().Text.toStdString();

    const QString name = QString::fromStdString(c.Name());
    const QImage picture = PlasmidForm->MapPicture();
    const QByteArray bytes = Saved(name);
    ASSERT_TRUE(Messages.empty()) << Messages.front().Text.toStdString();
    const QString goldenPicture = GoldenDir.filePath(name + QStringLiteral(".png"));
    const QString goldenFile = GoldenDir.filePath(name + QStringLiteral(".pla"));
    if (WritingGoldens()) {
        // The strongest compression: a map is mostly white, so the pictures stay small.
        ASSERT_TRUE(picture.save(goldenPicture, "PNG", 0));
        WriteFileBytes(goldenFile, bytes);
    }

    ASSERT_TRUE(GoldenExists(goldenPicture));
    ASSERT_TRUE(GoldenExists(goldenFile));
    const QImage golden(goldenPicture);
    EXPECT_TRUE(SameImage(picture, golden, name));
    EXPECT_TRUE(SameBytes(bytes, FileBytes(goldenFile), name));

    // The painter alone, with no label widget, gives the same map from the file as Open reads it.
    Document::TDocumentData document = Document::FromRecord(Document::ReadDocument(goldenFile));
    Map::PlaceSitesAtDefaults(document);
    EXPECT_TRUE(SameImage(Map::PaintMap(document, Map::DefaultMapFont(), PlasmidForm->frameGeometry().size()), golden,
                          name + QStringLiteral("-painted")));

    if (c.Map->Outputs == AlsoRenderedAndPrinted) {
        const QString rendered = Output(name + QStringLiteral("-rendered.png"));
        const TProcessRun run = RunRenderCommand({goldenFile, rendered});
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        EXPECT_TRUE(SameImage(QImage(rendered), golden, name + QStringLiteral("-rendered")));
        EXPECT_TRUE(SameImage(PrintedMap(name), golden, name + QStringLiteral("-printed")));
        EXPECT_TRUE(Messages.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, GoldenMapTest, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<TGoldenCase>& mapCase) { return mapCase.param.Name(); });

} // namespace
