// Writing the document to a map file and reading it back, and files that must not enter it.

#include "DocumentBuilder.h"
#include "TestFiles.h"
#include "FullDisk.h"
#include "Askdia/Askdia.h"
#include "Drawform/Drawform.h"
#include "Mcsdia/Mcsdia.h"
#include "Notedia/Notedia.h"
#include "Paradia/Paradia.h"
#include "Document/PlaCodec.h"
#include "Mapview/MapView.h"
#include "ProgramFixture.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <sys/stat.h>
#include <map>

namespace {

namespace Doc = DocumentBuilder;

using Map::TLabelKind;
using Platform::TPoint;

int Int16At(const QByteArray& bytes, int offset)
{
    return static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[offset])
                                     | (static_cast<std::uint8_t>(bytes[offset + 1]) << 8));
}

QString TextAt(const QByteArray& bytes, int offset)
{
    return QString::fromLatin1(bytes.mid(offset + 1, static_cast<std::uint8_t>(bytes[offset])));
}

// Everything of the document, as the program holds it.
const Document::TDocumentData& Data() { return PlasmidForm->Document.Data(); }

class MapFileTest : public ProgramTest {
protected:
    QString File(const QString& name) const { return QDir(TestOutputDir()).filePath(name); }

    // 2 sites, an MCS with 3 names, 1 gene and 2 notes lines, with labels away from their default
    // places but not pinned (so the file has no extension block): in the main window's client area,
    // the picture 37 pixels lower, the MCS box's corner at (30, 300), the gene's labels at (100, 120)
    // on the circular map and at (300, 200) on the linear one.
    void BuildDocument(bool linear)
    {
        DefinePlasmid(QString::fromUtf8("pÜC-µ"), 2686, linear);
        Doc::AddSite(QStringLiteral("EcoRI"), 396, true);
        Doc::AddSite(QStringLiteral("HindIII"), 447);
        Doc::AddMcs(396, 454, {QStringLiteral("EcoRI"), QStringLiteral("SmaI"), QStringLiteral("HindIII")}, true);
        Doc::AddGene(QStringLiteral("lacZ"), 146, 469, 1, 2);
        Doc::SetNotes(QString::fromUtf8("Zoë"), QStringLiteral("3.7.1996"),
                      {QStringLiteral("cloning vector"), QString::fromUtf8("price 5 €")});
        Document::TGene gene = Data().Genes.at(0);
        gene.CircLabel = {100, 120 - 37};
        gene.LinLabel = {300, 200 - 37};
        PlasmidForm->Document.SetGene(0, gene);
        Document::TMcs mcs = *Data().Mcs;
        mcs.BoxPos = {30, 300 - 37};
        PlasmidForm->Document.SetMcs(mcs);
    }

    // A site label somewhere else, as Arrange or an older file leaves it: not pinned.
    static void PlaceSiteLabel(int index, TPoint place)
    {
        Document::TSite site = Data().Sites.at(static_cast<std::size_t>(index));
        site.LabelPos = place;
        PlasmidForm->Document.SetSite(index, site);
    }

    void Open(const QString& file)
    {
        AnswerFileDialog(file);
        PlasmidForm->Open1Click();
    }
};

TEST_F(MapFileTest, TheFileHoldsTheDocumentInItsLayout)
{
    BuildDocument(false);
    // The first site's label away from its default place: Left 210, Top 180 in the client area.
    PlaceSiteLabel(0, {210, 180 - 37});
    const QString file = File(QStringLiteral("layout.pla"));
    PlasmidForm->Document.Save(file);
    const QByteArray bytes = FileBytes(file);

    ASSERT_EQ(bytes.size(), 779 + 2 * 263 + 265 + 3 * 258 + 272 + 2 * 258);
    EXPECT_EQ(Int16At(bytes, 0), 2);
    EXPECT_EQ(Int16At(bytes, 2), 4);
    EXPECT_EQ(Int16At(bytes, 4), 1);
    EXPECT_EQ(Int16At(bytes, 6), 2);
    EXPECT_EQ(Int16At(bytes, 264), 2686);
    EXPECT_EQ(TextAt(bytes, 266), QStringLiteral("3.7.1996")) << "date before author";
    EXPECT_EQ(bytes.mid(523, 3), QByteArray("Zo\xEB")) << "Windows-1252";
    EXPECT_EQ(bytes[778], 0);

    EXPECT_EQ(TextAt(bytes, 779), QStringLiteral("EcoRI"));
    EXPECT_EQ(bytes[779 + 256], 1) << "the location is shown";
    EXPECT_EQ(Int16At(bytes, 779 + 257), 396);
    EXPECT_EQ(Int16At(bytes, 779 + 259), 210);
    EXPECT_EQ(Int16At(bytes, 779 + 261), 180 - 37);
    EXPECT_EQ(TextAt(bytes, 779 + 263), QStringLiteral("HindIII"));
    EXPECT_EQ(bytes[779 + 263 + 256], 0);

    const int mcs = 779 + 2 * 263;
    EXPECT_EQ(TextAt(bytes, mcs), QStringLiteral("MCS"));
    EXPECT_EQ(Int16At(bytes, mcs + 261), 30);
    EXPECT_EQ(Int16At(bytes, mcs + 263), 300 - 37);
    EXPECT_EQ(Int16At(bytes, mcs + 265), 256);

    const int gene = mcs + 265 + 3 * 258;
    EXPECT_EQ(TextAt(bytes, gene), QStringLiteral("lacZ"));
    EXPECT_EQ(Int16At(bytes, gene + 264), 100);
    EXPECT_EQ(Int16At(bytes, gene + 266), 120) << "gene places are stored in the client area, 37 pixels lower";
    EXPECT_EQ(Int16At(bytes, gene + 268), 300);
    EXPECT_EQ(Int16At(bytes, gene + 270), 200);
}

TEST_F(MapFileTest, WritingAndReadingBackRestoresTheDocumentAndItsPicture)
{
    for (const bool linear : {false, true}) {
        PlasmidForm->ClearAll();
        BuildDocument(linear);
        const Document::TDocumentData before = Data();
        const QImage picture = MapBitmap();
        const QString file = File(QStringLiteral("round-trip.pla"));
        PlasmidForm->Document.Save(file);

        PlasmidForm->ClearAll();
        // The other kind of map before the file comes in: the file's kind wins.
        PlasmidForm->Document.SetPlasmid({QString(), QString(), !linear});
        Open(file);
        EXPECT_TRUE(Messages.empty());
        EXPECT_EQ(Data(), before) << (linear ? "linear" : "circular");
        EXPECT_TRUE(SameImage(MapBitmap(), picture, QStringLiteral("round-trip")));
        EXPECT_EQ(PlasmidForm->SaveDialog1.FileName, file);
        EXPECT_FALSE(ParaDialog->PlasmidLength->isEnabled());
        EXPECT_TRUE(PlasmidForm->Genes1->isEnabled());
    }
}

TEST_F(MapFileTest, SiteLabelsComeBackAtTheirDefaultPlacesButThoseTheUserPinned)
{
    BuildDocument(false);
    const TPoint home = Data().Sites.at(1).LabelPos;
    PlaceSiteLabel(1, {home.x + 40, home.y + 25});
    const TPoint pinned = {Data().Sites.at(0).LabelPos.x - 30, 60};
    PlasmidForm->Document.MoveLabel({TLabelKind::lkSite, 0}, pinned);
    const QString file = File(QStringLiteral("dragged.pla"));
    PlasmidForm->Document.Save(file);
    EXPECT_EQ(Int16At(FileBytes(file), 779 + 263 + 259), home.x + 40) << "the file keeps the place";
    PlasmidForm->ClearAll();
    Open(file);
    EXPECT_EQ(Data().Sites.at(1).LabelPos, home);
    EXPECT_EQ(Data().Sites.at(0).LabelPos, pinned) << "a dragged label is pinned where it was put";
}

TEST_F(MapFileTest, OpeningAndSavingWithoutEditsGivesTheSameFile)
{
    BuildDocument(false);
    const QString file = File(QStringLiteral("unchanged.pla"));
    PlasmidForm->Document.Save(file);
    const QByteArray written = FileBytes(file);

    // As right after start-up: nothing defined and the notes as the program starts with them.
    PlasmidForm->ClearAll();
    ParaDialog->PlasmidLength->setEnabled(true);
    Open(file);
    PlasmidForm->Save1Click();
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(FileBytes(file), written);
}

// The program names every MCS it makes "MCS", but a file may name its MCS otherwise; the box shows
// that name and Save keeps it, so the file is saved back as it was.
TEST_F(MapFileTest, AnMcsCaptionOtherThanMcsIsShownAndSavedBack)
{
    Document::TPlaDocument record;
    record.Name = QStringLiteral("pLinker");
    record.Length = 3000;
    record.Mcs = Document::TPlaMcs{QStringLiteral("Polylinker"), true, 100, 180, 40, 250, {QStringLiteral("EcoRI")}};
    const QString file = File(QStringLiteral("polylinker.pla"));
    const QByteArray bytes = Document::EncodePla(record).Bytes;
    WriteFileBytes(file, bytes);

    Open(file);
    ASSERT_TRUE(Messages.empty());
    ASSERT_TRUE(Data().Mcs);
    EXPECT_EQ(Data().Mcs->Caption, QStringLiteral("Polylinker"));
    PlasmidForm->Save1Click();
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(TextAt(FileBytes(file), 779), QStringLiteral("Polylinker"));
    EXPECT_TRUE(FileBytes(file) == bytes) << "the file changed";
}

TEST_F(MapFileTest, EveryMapOfARowOfOpensIsSavedBackAsItWas)
{
    struct TMap {
        QString Name;
        QStringList Notes;
        int Size; // worked out from the layout
    };
    const TMap maps[] = {
        // The busy map: 2 sites, an MCS with 3 names, 1 gene, 2 notes lines.
        {QStringLiteral("busy"), {}, 779 + 2 * 263 + 265 + 3 * 258 + 272 + 2 * 258},
        {QStringLiteral("bare"), {}, 779 + 272},
        {QStringLiteral("blank-line"), {QString(), QStringLiteral("after a blank line")}, 779 + 272 + 2 * 258},
        {QStringLiteral("trailing-blank"), {QStringLiteral("before a blank line"), QString()}, 779 + 272 + 2 * 258},
    };
    std::map<QString, QByteArray> written;
    for (const TMap& map : maps) {
        PlasmidForm->ClearAll();
        if (map.Name == QStringLiteral("busy")) {
            BuildDocument(true);
        } else {
            DefinePlasmid(map.Name, 3000, false);
            Doc::AddGene(QStringLiteral("gene"), 2500, 3000, 4, 2);
            if (!map.Notes.isEmpty()) {
                NoteDialog->show();
                NoteDialog->EdtNotes->InsertLines(0, map.Notes);
                NoteDialog->Button3Click();
            }
            ASSERT_EQ(Data().Notes.Lines, map.Notes);
        }
        const QString file = File(map.Name + QStringLiteral(".pla"));
        PlasmidForm->Document.Save(file);
        written[map.Name] = FileBytes(file);
        ASSERT_EQ(written[map.Name].size(), map.Size) << map.Name.toStdString();
    }

    // As right after start-up, then each map opened over the one before it.
    PlasmidForm->ClearAll();
    ParaDialog->PlasmidLength->setEnabled(true);
    const char* const row[] = {"bare", "busy", "bare", "blank-line",
                               "bare", "trailing-blank", "busy", "trailing-blank"};
    for (const char* name : row) {
        SCOPED_TRACE(name);
        const QString file = File(QLatin1String(name) + QStringLiteral(".pla"));
        if (PlasmidForm->PlasmidDefined())
            AnswerModal([](QDialog&) { AskDialog->OKBtnClick(); });
        Open(file);
        PlasmidForm->Save1Click();
        EXPECT_TRUE(Messages.empty());
        const QByteArray saved = FileBytes(file);
        EXPECT_EQ(saved.size(), written[QLatin1String(name)].size());
        EXPECT_TRUE(saved == written[QLatin1String(name)]) << "the file changed";
    }
}

// Opening a file is a whole new document, also when no plasmid was defined: what was left in the
// document does not mix into the file's map, which Save would then write back changed.
TEST_F(MapFileTest, NotesLeftWithoutAPlasmidGiveWayToTheFilesNotes)
{
    BuildDocument(false);
    const QString file = File(QStringLiteral("notes.pla"));
    PlasmidForm->Document.Save(file);
    PlasmidForm->ClearAll();
    Doc::SetNotes(QString(), QString(), {QStringLiteral("left line")});
    Open(file);
    const QStringList fileLines{QStringLiteral("cloning vector"), QString::fromUtf8("price 5 €")};
    EXPECT_EQ(Data().Notes.Lines, fileLines);
    EXPECT_EQ(NoteDialog->EdtNotes->Lines(), fileLines) << "the notes dialog shows the file's notes";
}

TEST_F(MapFileTest, TheFilesMcsTakesThePlaceOfOneLeftInTheDocument)
{
    BuildDocument(false);
    const QString file = File(QStringLiteral("mcs.pla"));
    PlasmidForm->Document.Save(file);
    const Document::TMcs written = *Data().Mcs;
    // An MCS of four names left behind by a plasmid whose length was emptied: Open then asks nothing.
    Doc::AddMcs(396, 454, {QStringLiteral("BamHI")});
    ASSERT_EQ(Data().Mcs->Names.size(), 4);
    PlasmidForm->Document.SetPlasmid({QStringLiteral("pLeft"), QString(), false});
    Open(file);
    EXPECT_EQ(Data().Mcs, written);
    EXPECT_EQ(MCSDialog->LstSite->Count(), 4);
    EXPECT_EQ(MCSDialog->LstSite->Text(0), QStringLiteral("MCS"));
    int boxes = 0;
    for (const Map::TPlacedLabel& label : PlasmidForm->Image1->Labels())
        boxes += label.Ref.Kind == TLabelKind::lkMcs ? 1 : 0;
    EXPECT_EQ(boxes, 1);
}

TEST_F(MapFileTest, ManyNotesLinesComeBackInOrder)
{
    DefinePlasmid(QStringLiteral("pNotes"), 1000, false);
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral("line %1").arg(i);
    Doc::SetNotes(QString(), QString(), lines);
    const QString file = File(QStringLiteral("notes-many.pla"));
    PlasmidForm->Document.Save(file);
    PlasmidForm->ClearAll();
    Open(file);
    EXPECT_EQ(Data().Notes.Lines, lines);
}

TEST_F(MapFileTest, ALongFileNameIsNotCut)
{
    DefinePlasmid(QStringLiteral("pLong"), 1000, false);
    const QString file = File(QString(120, u'x') + QStringLiteral(".pla"));
    AnswerFileDialog(file);
    PlasmidForm->SaveAs1Click();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(PlasmidForm->SaveDialog1.FileName, file);
}

TEST_F(MapFileTest, ASaveOnAFullDiskIsReportedAndLeavesTheOldFile)
{
    FullDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Problem().toStdString();
    BuildDocument(false);
    const QString file = disk.Path(QStringLiteral("precious.pla"));
    PlasmidForm->Document.Save(file);
    const QByteArray old = FileBytes(file);
    ASSERT_TRUE(disk.Fill());
    PlasmidForm->SaveDialog1.FileName = file;
    Doc::AddSite(QStringLiteral("BamHI"), 417);

    PlasmidForm->Save1Click();

    EXPECT_EQ(FileBytes(file), old);
    EXPECT_EQ(disk.Files(), QStringList{QStringLiteral("precious.pla")}) << "no new file is left beside it";
    EXPECT_EQ(MessageTexts(),
              std::vector<QString>{QStringLiteral("Unable to save \"%1\": Disk full").arg(file)});
}

// A map file counts each kind of feature in 16 bits: a map with more is refused whole, in the error
// box, and the old file stays; a file with the first 32,767 of them would lose the rest unseen.
TEST_F(MapFileTest, AMapWithMoreGenesThanAFileHoldsIsNotSaved)
{
    const QString file = File(QStringLiteral("precious.pla"));
    WriteFileBytes(file, "the old map");
    Document::TDocumentData map;
    map.Plasmid = {QStringLiteral("pHuge"), QStringLiteral("30000"), false};
    for (int i = 0; i < 33000; ++i)
        map.Genes.push_back({.Name = QStringLiteral("g%1").arg(i), .Start = 10, .End = 20});
    PlasmidForm->Document.Reset(std::move(map));
    PlasmidForm->SaveDialog1.FileName = file;

    PlasmidForm->Save1Click();

    EXPECT_EQ(MessageTexts(), std::vector<QString>{QStringLiteral("Unable to save \"%1\": The map has 33000 genes; a "
                                                                  "map file holds at most 32767.")
                                                       .arg(file)});
    EXPECT_EQ(FileBytes(file), QByteArray("the old map"));
    EXPECT_EQ(QDir(TestOutputDir()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("precious.pla")});
}

// Every writer of the program replaces regular files only: a FIFO, also behind a link, is refused
// in the error box before anything is written, and stays a FIFO.
TEST_F(MapFileTest, EveryWriterRefusesWhatIsNoRegularFile)
{
    BuildDocument(false);
    struct TWriter {
        const char* Extension;
        const char* Verb;
        std::function<void(const QString&)> Write;
    };
    const TWriter writers[] = {
        {".pla", "save",
         [](const QString& file) {
             PlasmidForm->SaveDialog1.FileName = file;
             PlasmidForm->Save1Click();
         }},
        {".gb", "export",
         [this](const QString& file) {
             AnswerFileDialog(file);
             AnswerModal([](QDialog& question) { dynamic_cast<QMessageBox&>(question).button(QMessageBox::No)->click(); });
             PlasmidForm->ExportGenbank1Click();
         }},
        {".svg", "export",
         [this](const QString& file) {
             AnswerFileDialog(file, QStringLiteral("SVG picture (*.svg)"));
             PlasmidForm->ExportPicture1Click();
         }},
    };
    for (const TWriter& writer : writers) {
        const QString fifo = File(QStringLiteral("fifo") + QLatin1String(writer.Extension));
        const QString link = File(QStringLiteral("link") + QLatin1String(writer.Extension));
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        ASSERT_TRUE(QFile::link(fifo, link));
        for (const QString& target : {fifo, link}) {
            Messages.clear();
            writer.Write(target);
            EXPECT_EQ(MessageTexts(), std::vector<QString>{QStringLiteral("Unable to %1 \"%2\": Not a regular file")
                                                               .arg(QLatin1String(writer.Verb), target)});
        }
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(link).constData(), &status), 0);
        EXPECT_TRUE(S_ISFIFO(status.st_mode)) << writer.Extension;
    }
    EXPECT_EQ(QDir(TestOutputDir()).entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot).size(), 6)
        << "only the FIFOs and the links";
}

TEST_F(MapFileTest, SaveWithoutAPlasmidWritesNothing)
{
    const QString file = File(QStringLiteral("kept.pla"));
    WriteFileBytes(file, QByteArray("old contents"));
    PlasmidForm->SaveDialog1.FileName = file;
    PlasmidForm->Save1Click();
    PlasmidForm->SaveAs1Click();
    EXPECT_EQ(FileBytes(file), QByteArray("old contents"));
    EXPECT_EQ(Messages.size(), 2u);
}

// Files that must not enter the document: each gives the message of its first problem and adds nothing.
TEST_F(MapFileTest, DamagedFilesAreRefusedWhole)
{
    BuildDocument(false);
    const QString good = File(QStringLiteral("good.pla"));
    PlasmidForm->Document.Save(good);
    const QByteArray valid = FileBytes(good);

    auto withInt16 = [&valid](int offset, int value) {
        QByteArray b = valid;
        b[offset] = static_cast<char>(value & 0xFF);
        b[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
        return b;
    };
    const int notes = static_cast<int>(valid.size()) - 2 * 258;
    const int gene = notes - 272;
    const QString readBeyond = QStringLiteral("Read beyond end of file");
    struct TCase {
        const char* name;
        QByteArray bytes;
        QString message;
    };
    std::vector<TCase> cases = {
        {"empty", QByteArray(), readBeyond},
        {"header only half", valid.left(400), readBeyond},
        {"cut in a site", valid.left(779 + 100), readBeyond},
        {"cut in the last notes line", valid.left(valid.size() - 1), readBeyond},
        {"counts of 32767", withInt16(0, 32767), readBeyond},
        {"text entry size -1", withInt16(notes, -1), QStringLiteral("Damaged map file: a text entry of -1 bytes")},
        {"text entry size 257", withInt16(notes, 257), QStringLiteral("Damaged map file: a text entry of 257 bytes")},
        {"text entry size 60000", withInt16(notes, 60000),
         QStringLiteral("Damaged map file: a text entry of -5536 bytes")},
        {"gene style 9", withInt16(gene + 260, 9), QStringLiteral("Damaged map file: gene style 9")},
        {"gene thickness 4", withInt16(gene + 262, 4), QStringLiteral("Damaged map file: gene thickness 4")},
        {"length 0", withInt16(264, 0), QStringLiteral("Damaged map file: a plasmid length of 0")},
        {"length -5", withInt16(264, -5), QStringLiteral("Damaged map file: a plasmid length of -5")},
        // 0x89 'P' read as a site count: 20617 sites.
        {"not a map", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(2000, 'x'), readBeyond},
    };
    for (const TCase& c : cases) {
        Messages.clear();
        PlasmidForm->ClearAll();
        ParaDialog->PlasmidLength->setEnabled(true);
        const QString file = File(QStringLiteral("damaged.pla"));
        WriteFileBytes(file, c.bytes);
        const Document::TDocumentData before = Data();
        Open(file);
        EXPECT_EQ(MessageTexts(), std::vector<QString>{c.message}) << c.name;
        EXPECT_EQ(Data(), before) << c.name << ": nothing of the file enters the document";
        EXPECT_TRUE(ParaDialog->PlasmidLength->isEnabled()) << c.name;
        EXPECT_NE(PlasmidForm->SaveDialog1.FileName, file) << c.name;
    }
}

// A file that cannot be a map is refused before the plasmid on the screen is touched.
TEST_F(MapFileTest, FilesThatCannotBeReadLeaveTheOpenPlasmid)
{
    const QString pipe = File(QStringLiteral("pipe.pla"));
    QFile::remove(pipe);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString device = File(QStringLiteral("device.pla"));
    QFile::remove(device);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    const QString justTooLarge = File(QStringLiteral("huge.pla"));
    const QString largest = File(QStringLiteral("largest.pla"));
    // The largest file the format can describe: every count at 32767, every text entry full, and
    // an extension block of the most records it may hold, 16 MiB behind its 18-byte header.
    constexpr qint64 LargestMapFile = 779 + 32767LL * 263 + 265 + 32766LL * 258 + 32767LL * 272 + 32767LL * 258 + 18 +
                                      16LL * 1024 * 1024;
    for (const auto& [file, size] : {std::pair{justTooLarge, LargestMapFile + 1}, std::pair{largest, LargestMapFile}}) {
        QFile sparse(file);
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly) && sparse.resize(size));
    }
    const std::pair<QString, QString> cases[] = {
        {File(QStringLiteral("no-such.pla")), QStringLiteral("File not found")},
        {TestOutputDir(), QStringLiteral("File access denied")},
        {pipe, QStringLiteral("Not a regular file")},
        {device, QStringLiteral("Not a regular file")},
        {justTooLarge, QStringLiteral("Damaged map file: too large for a map")},
        // Read whole, and refused for what it holds: zeros give a plasmid of length 0.
        {largest, QStringLiteral("Damaged map file: a plasmid length of 0")},
        // Longer than the 255 bytes a name may have, as the last part of the path or one before it.
        {File(QString(300, u'n') + QStringLiteral(".pla")), QStringLiteral("File name too long")},
        {File(QString(300, u'd') + QStringLiteral("/map.pla")), QStringLiteral("File name too long")},
        {File(QString(200, u'd') + QStringLiteral("/map.pla")), QStringLiteral("File not found")},
    };
    BuildDocument(false);
    SaveMap();
    PlasmidForm->SaveDialog1.FileName = File(QStringLiteral("open.pla"));
    const Document::TDocumentData before = Data();
    const QImage picture = MapBitmap();
    for (const auto& [file, message] : cases) {
        Messages.clear();
        AnswerModal([](QDialog&) { AskDialog->OKBtnClick(); }); // "Delete old plasmid?"
        Open(file);
        EXPECT_EQ(MessageTexts(), std::vector<QString>{message}) << file.toStdString();
        EXPECT_EQ(Data(), before) << file.toStdString();
        EXPECT_TRUE(SameImage(MapBitmap(), picture)) << file.toStdString();
        EXPECT_EQ(PlasmidForm->SaveDialog1.FileName, File(QStringLiteral("open.pla")));
    }
}

TEST_F(MapFileTest, AFileCutShortSaysSo)
{
    BuildDocument(false);
    const QString file = File(QStringLiteral("short.pla"));
    PlasmidForm->Document.Save(file);
    WriteFileBytes(file, FileBytes(file).left(900));
    PlasmidForm->ClearAll();
    Open(file);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, QStringLiteral("Read beyond end of file"));
}

} // namespace
