// Writing the document to a map file and reading it back, and files that must not enter it.

#include "DocumentBuilder.h"
#include "TestFiles.h"
#include "FullDisk.h"
#include "Askdia/Askdia.h"
#include "Drawform/Drawform.h"
#include "Genedia/Genedia.h"
#include "Mcsdia/Mcsdia.h"
#include "Notedia/Notedia.h"
#include "Paradia/Paradia.h"
#include "Document/PlaCodec.h"
#include "Plafile/Plafile.h"
#include "ProgramFixture.h"
#include "Sitedia/Sitedia.h"
#include "Tmcs/Tmcs.h"
#include "Trst/Trst.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTest>
#include <sys/stat.h>
#include <map>

namespace {

namespace Doc = DocumentBuilder;

// Reads a signed little-endian 16-bit number, so the bytes 7E 0A give 0x0A7E = 2686 and a stored
// FF FF gives -1. The caller must make sure that both bytes lie inside the array.
int Int16At(const QByteArray& bytes, int offset)
{
    // Each byte goes through uint8_t first, because a signed char would spread its top bit over
    // the upper half. The low byte of 396 is 0x8C; taken as a negative char it would turn the
    // result into -116. The outer cast to int16_t is what brings back the sign of the whole
    // number.
    return static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[offset])
                                     | (static_cast<std::uint8_t>(bytes[offset + 1]) << 8));
}

// Reads a text stored as one length byte followed by its characters; what stands behind the
// counted characters in the fixed-size field is not looked at.
QString TextAt(const QByteArray& bytes, int offset)
{
    // Latin-1 agrees with Windows-1252 except for 0x80 to 0x9F, where the euro sign lies, so this
    // suits the plain ASCII names and dates it is used for. The author with its ë is compared as
    // raw bytes instead.
    return QString::fromLatin1(bytes.mid(offset + 1, static_cast<std::uint8_t>(bytes[offset])));
}

// Everything of the document that a file keeps, as the program holds it.
struct TSnapshot {
    // The places of the site labels have no field here, because a file does not bring them back:
    // after reading, the labels stand at their default places.
    QString Name, Length, Author, Date;
    bool Linear;
    QStringList Notes, Sites, McsEntries, Genes;
    QPoint McsPlace;
    bool operator==(const TSnapshot&) const = default;
};

// Collects the state from the dialogs and their lists, not from a file, so two snapshots taken
// around an action show whether the action changed the document.
TSnapshot Snapshot()
{
    // The values follow the order in which the fields are declared; swapping fields in the struct
    // without changing this list would mix them up. The four empty braces are Sites, McsEntries,
    // Genes and McsPlace, which the code below fills.
    TSnapshot s{ParaDialog->PlasmidName->Text(), ParaDialog->PlasmidLength->Text(), NoteDialog->EdtAuthor->Text(),
                NoteDialog->EdtDate->Text(), ParaDialog->IsLinear(), NoteDialog->EdtNotes->Lines(), {}, {}, {}, {}};
    for (int i = 0; i < SiteDialog->LstSite->Count(); ++i) {
        const auto* site = SiteDialog->LstSite->ObjectAs<TRstSite>(i);
        s.Sites << QStringLiteral("%1 %2 %3").arg(site->GetSiteName()).arg(site->GetLocation()).arg(site->GetShowLocation());
    }
    for (int i = 0; i < MCSDialog->LstSite->Count(); ++i)
        s.McsEntries << MCSDialog->LstSite->Text(i);
    // Without an MCS the pointer is null, and McsPlace stays at its default of (0, 0). With one,
    // its range and display flag are added as one more entry behind the list's own, so a document
    // with 3 names gives 5 entries: MCS, the names and the range.
    if (const auto* mcs = MCSDialog->Mcs()) {
        s.McsEntries << QStringLiteral("%1..%2 %3").arg(mcs->StartPos()).arg(mcs->EndPos()).arg(mcs->ShowStartEnd());
        s.McsPlace = mcs->pos();
    }
    for (int i = 0; i < GeneDialog->GeneCount(); ++i) {
        const TGeneObj* g = GeneDialog->Gene(i);
        // All nine values go into one string, so a gene that differs in a single coordinate makes
        // the whole snapshot unequal. Both the circular and the linear label place are included,
        // whichever shape the map has now.
        s.Genes << QStringLiteral("%1 %2 %3 %4 %5 %6,%7 %8,%9")
                       .arg(g->Caption())
                       .arg(g->StartPos)
                       .arg(g->EndPos)
                       .arg(g->Style)
                       .arg(g->Thickness)
                       .arg(g->CircLeft)
                       .arg(g->CircTop)
                       .arg(g->LinLeft)
                       .arg(g->LinTop);
    }
    return s;
}

// The tests share one way of working: build a document through the dialogs, write it with Plafile,
// then open the file as a user would and compare snapshots, pictures or bytes.
class MapFileTest : public ProgramTest {
protected:
    QString File(const QString& name) const { return QDir(TestOutputDir()).filePath(name); }

    // 2 sites, an MCS with 3 names, 1 gene and 2 notes lines, with dragged labels.
    void BuildDocument(bool linear)
    {
        // The plasmid comes first, since sites, MCS and gene are positions on it. Ü and µ make the
        // name depend on the text encoding of the file.
        DefinePlasmid(QString::fromUtf8("pÜC-µ"), 2686, linear);
        Doc::AddSite(QStringLiteral("EcoRI"), 396, true);
        Doc::AddSite(QStringLiteral("HindIII"), 447);
        Doc::AddMcs(396, 454, {QStringLiteral("EcoRI"), QStringLiteral("SmaI"), QStringLiteral("HindIII")}, true);
        Doc::AddGene(QStringLiteral("lacZ"), 146, 469, 1, 2);
        Doc::SetNotes(QString::fromUtf8("Zoë"), QStringLiteral("3.7.1996"),
                      {QStringLiteral("cloning vector"), QString::fromUtf8("price 5 €")});
        // The label places are set by hand to four different numbers, so that a file which swaps
        // two of them cannot pass unnoticed.
        TGeneObj* gene = GeneDialog->Gene(0);
        gene->CircLeft = 100;
        gene->CircTop = 120;
        gene->LinLeft = 300;
        gene->LinTop = 200;
        MCSDialog->Mcs()->move(30, 300);
        // move() only shifts the widget. The anchor points the leader line is drawn from follow
        // with this call, and DrawGene below then paints everything at the new places.
        MCSDialog->Mcs()->UpdateAnchors();
        GeneDialog->DrawGene();
    }

    void Open(const QString& file)
    {
        // The answer has to be set up before the click, because the click itself runs the file
        // dialog and returns only when it is over.
        AnswerFileDialog(file);
        PlasmidForm->Open1Click();
    }
};

TEST_F(MapFileTest, TheFileHoldsTheDocumentInItsLayout)
{
    BuildDocument(false);
    // The first site's label where the user dragged it: Left 210, Top 180.
    SiteDialog->LstSite->ObjectAs<TRstSite>(0)->move(210, 180);
    const QString file = File(QStringLiteral("layout.pla"));
    Plafile::WritePlaFile(file);
    const QByteArray bytes = FileBytes(file);

    // An assertion, not an expectation: the fixed offsets below are read without a bounds check,
    // so a shorter file must end the test here. The sum is 3132 bytes: header, 2 sites, MCS, 3
    // names, gene and 2 notes lines.
    ASSERT_EQ(bytes.size(), 779 + 2 * 263 + 265 + 3 * 258 + 272 + 2 * 258);
    EXPECT_EQ(Int16At(bytes, 0), 2);
    // The MCS itself is counted along with its three names, which gives 4.
    EXPECT_EQ(Int16At(bytes, 2), 4);
    EXPECT_EQ(Int16At(bytes, 4), 1);
    EXPECT_EQ(Int16At(bytes, 6), 2);
    // The four counts take 8 bytes and the plasmid name 256, so the length stands at 264. The date
    // follows at 266 and the author at 266 + 256 = 522, with its first character at 523.
    EXPECT_EQ(Int16At(bytes, 264), 2686);
    EXPECT_EQ(TextAt(bytes, 266), QStringLiteral("3.7.1996")) << "date before author";
    EXPECT_EQ(bytes.mid(523, 3), QByteArray("Zo\xEB")) << "Windows-1252";
    // The last byte of the 779-byte header: 266 + 2 * 256 = 778. It is 0 for this circular
    // document.
    EXPECT_EQ(bytes[778], 0);

    EXPECT_EQ(TextAt(bytes, 779), QStringLiteral("EcoRI"));
    EXPECT_EQ(bytes[779 + 256], 1) << "the location is shown";
    EXPECT_EQ(Int16At(bytes, 779 + 257), 396);
    EXPECT_EQ(Int16At(bytes, 779 + 259), 210);
    // Places on the form lie 37 pixels lower than places on the map, and the file keeps the
    // latter: 180 on the form is stored as 143. The horizontal place is stored as it is.
    EXPECT_EQ(Int16At(bytes, 779 + 261), 180 - 37);
    EXPECT_EQ(TextAt(bytes, 779 + 263), QStringLiteral("HindIII"));
    EXPECT_EQ(bytes[779 + 263 + 256], 0);

    // The site records end at 779 + 526 = 1305, where the MCS record of 265 bytes begins.
    const int mcs = 779 + 2 * 263;
    EXPECT_EQ(TextAt(bytes, mcs), QStringLiteral("MCS"));
    EXPECT_EQ(Int16At(bytes, mcs + 261), 30);
    EXPECT_EQ(Int16At(bytes, mcs + 263), 300 - 37);
    // Each text entry behind the MCS record starts with its size, 256, followed by that many
    // bytes. This makes the 258 used in the sums.
    EXPECT_EQ(Int16At(bytes, mcs + 265), 256);

    // 1305 + 265 + 774 = 2344: the gene follows the last of the three MCS names.
    const int gene = mcs + 265 + 3 * 258;
    EXPECT_EQ(TextAt(bytes, gene), QStringLiteral("lacZ"));
    EXPECT_EQ(Int16At(bytes, gene + 264), 100) << "gene places are stored unshifted";
    EXPECT_EQ(Int16At(bytes, gene + 266), 120);
    EXPECT_EQ(Int16At(bytes, gene + 268), 300);
    EXPECT_EQ(Int16At(bytes, gene + 270), 200);
}

TEST_F(MapFileTest, WritingAndReadingBackRestoresTheDocumentAndItsPicture)
{
    for (const bool linear : {false, true}) {
        PlasmidForm->ClearAll();
        BuildDocument(linear);
        // Puts the site labels at their default places before the picture is taken. Reading puts
        // them there too, so without this the two pictures could differ although nothing was lost.
        SiteDialog->ReCalcLines();
        GeneDialog->DrawGene();
        const TSnapshot before = Snapshot();
        const QImage picture = MapBitmap();
        const QString file = File(QStringLiteral("round-trip.pla"));
        Plafile::WritePlaFile(file);

        PlasmidForm->ClearAll();
        // The check box is set to the opposite shape and the picture wiped, so the comparison
        // below can succeed only if opening restores both.
        ParaDialog->cbLinear->setChecked(!linear);
        GeneDialog->ClearScreen();
        Open(file);
        EXPECT_TRUE(Messages.empty());
        EXPECT_EQ(Snapshot(), before) << (linear ? "linear" : "circular");
        EXPECT_TRUE(SameImage(MapBitmap(), picture, QStringLiteral("round-trip")));
        // Opening also makes the file the target of the next Save and locks the length field.
        EXPECT_EQ(PlasmidForm->SaveDialog1.FileName, file);
        EXPECT_FALSE(ParaDialog->PlasmidLength->isEnabled());
        EXPECT_TRUE(PlasmidForm->Genes1->isEnabled());
    }
}

TEST_F(MapFileTest, SiteLabelsComeBackAtTheirDefaultPlaces)
{
    BuildDocument(false);
    auto* site = SiteDialog->LstSite->ObjectAs<TRstSite>(1);
    // The place before the drag is the expected one; the dragged place does go into the file but
    // is not used when reading.
    const QPoint home = site->pos();
    site->move(home + QPoint(40, 25));
    const QString file = File(QStringLiteral("dragged.pla"));
    Plafile::WritePlaFile(file);
    PlasmidForm->ClearAll();
    Open(file);
    EXPECT_EQ(SiteDialog->LstSite->ObjectAs<TRstSite>(1)->pos(), home);
}

TEST_F(MapFileTest, OpeningAndSavingWithoutEditsGivesTheSameFile)
{
    BuildDocument(false);
    // The labels must be at their default places when the first file is written, because the
    // second is written from labels that stand there. A label stored elsewhere would make the two
    // files differ.
    SiteDialog->ReCalcLines();
    const QString file = File(QStringLiteral("unchanged.pla"));
    Plafile::WritePlaFile(file);
    const QByteArray written = FileBytes(file);

    // As right after start-up: nothing defined and the notes as the program starts with them.
    PlasmidForm->ClearAll();
    ParaDialog->PlasmidLength->setEnabled(true);
    Open(file);
    // Save writes to the name that Open has just set, so the same file is overwritten, and the
    // bytes kept in memory are what it is compared with.
    PlasmidForm->Save1Click();
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(FileBytes(file), written);
}

// Opens maps over one another to show that nothing of the previous map leaks into the next one's
// file.
TEST_F(MapFileTest, EveryMapOfARowOfOpensIsSavedBackAsItWas)
{
    struct TMap {
        QString Name;
        QStringList Notes;
        int Size; // worked out from the layout
    };
    // A map without an MCS has no MCS record at all: the bare one is a header and one gene, 779 +
    // 272 = 1051 bytes. Each notes line adds 258, and a blank line counts like any other, so both
    // blank-line maps have 1567 bytes.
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
            SiteDialog->ReCalcLines(); // site labels come back at their default places
        } else {
            DefinePlasmid(map.Name, 3000, false);
            Doc::AddGene(QStringLiteral("gene"), 2500, 3000, 4, 2);
            if (!map.Notes.isEmpty())
                NoteDialog->EdtNotes->InsertLines(0, map.Notes);
            // Confirms that the editor holds exactly the wanted lines, blank ones included, and
            // for the bare map that clearing left no notes behind. Otherwise the sizes below would
            // be judged on a wrong document.
            ASSERT_EQ(NoteDialog->EdtNotes->Lines(), map.Notes);
        }
        const QString file = File(map.Name + QStringLiteral(".pla"));
        Plafile::WritePlaFile(file);
        written[map.Name] = FileBytes(file);
        ASSERT_EQ(written[map.Name].size(), map.Size) << map.Name.toStdString();
    }

    // As right after start-up, then each map opened over the one before it.
    PlasmidForm->ClearAll();
    ParaDialog->PlasmidLength->setEnabled(true);
    // The order puts small maps after full ones and the other way round: a leftover site, MCS or
    // notes line would show up as a longer file.
    const char* const row[] = {"bare", "busy", "bare", "blank-line",
                               "bare", "trailing-blank", "busy", "trailing-blank"};
    for (const char* name : row) {
        SCOPED_TRACE(name);
        const QString file = File(QLatin1String(name) + QStringLiteral(".pla"));
        // A question is asked only when a plasmid is already there, so the first round prepares no
        // answer. The later ones press OK in advance, since the dialog runs inside Open.
        if (ParaDialog->RetLength() > 0)
            AnswerModal([](QDialog&) { AskDialog->OKBtnClick(); });
        Open(file);
        PlasmidForm->Save1Click();
        EXPECT_TRUE(Messages.empty());
        const QByteArray saved = FileBytes(file);
        EXPECT_EQ(saved.size(), written[QLatin1String(name)].size());
        // Compared with the bytes of the first writing, not those of the previous round, so small
        // changes cannot add up unseen over several opens. The plain bool keeps a failure from
        // printing the whole arrays.
        EXPECT_TRUE(saved == written[QLatin1String(name)]) << "the file changed";
    }
}

TEST_F(MapFileTest, NotesAlreadyThereStayAfterTheLinesRead)
{
    BuildDocument(false);
    const QString file = File(QStringLiteral("notes.pla"));
    Plafile::WritePlaFile(file);
    PlasmidForm->ClearAll();
    // Typed after ClearAll, which would otherwise remove it. The lines of the file are put in
    // front of the text already there, not in its place.
    NoteDialog->EdtNotes->setPlainText(QStringLiteral("kept line"));
    Open(file);
    EXPECT_EQ(NoteDialog->EdtNotes->Lines(),
              QStringList({QStringLiteral("cloning vector"), QString::fromUtf8("price 5 €"), QStringLiteral("kept line")}));
}

TEST_F(MapFileTest, TheFilesMcsTakesThePlaceOfOneLeftInTheDocument)
{
    BuildDocument(false);
    const QString file = File(QStringLiteral("mcs.pla"));
    Plafile::WritePlaFile(file);
    // An MCS left behind by a plasmid whose length was emptied: Open then asks nothing and clears nothing.
    ParaDialog->PlasmidLength->SetText(QString());
    Open(file);
    // Four entries, the MCS and its three names: with the old list kept there would be more. The
    // search for child widgets below shows that the old box is gone from the map as well, not just
    // from the list.
    EXPECT_EQ(MCSDialog->LstSite->Count(), 4);
    EXPECT_EQ(MCSDialog->LstSite->Text(0), QStringLiteral("MCS"));
    EXPECT_EQ(PlasmidForm->Client->findChildren<TMcsSite*>().size(), 1);
}

TEST_F(MapFileTest, ManyNotesLinesComeBackInOrder)
{
    DefinePlasmid(QStringLiteral("pNotes"), 1000, false);
    QStringList lines;
    // 300 lines need a count larger than one byte holds, and the numbers in the text reveal any
    // change of order.
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral("line %1").arg(i);
    Doc::SetNotes(QString(), QString(), lines);
    const QString file = File(QStringLiteral("notes-many.pla"));
    Plafile::WritePlaFile(file);
    PlasmidForm->ClearAll();
    Open(file);
    EXPECT_EQ(NoteDialog->EdtNotes->Lines(), lines);
}

TEST_F(MapFileTest, ALongFileNameIsNotCut)
{
    DefinePlasmid(QStringLiteral("pLong"), 1000, false);
    // 120 letters and the extension make a file name of 124 characters, which must arrive whole
    // both on the disk and in the dialog's FileName.
    const QString file = File(QString(120, u'x') + QStringLiteral(".pla"));
    AnswerFileDialog(file);
    PlasmidForm->SaveAs1Click();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(PlasmidForm->SaveDialog1.FileName, file);
}

TEST_F(MapFileTest, ASaveOnAFullDiskIsReportedAndLeavesTheOldFile)
{
    FullDisk disk;
    // Where the small disk cannot be mounted, the test is skipped with the reason rather than
    // failed.
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Problem().toStdString();
    BuildDocument(false);
    const QString file = disk.Path(QStringLiteral("precious.pla"));
    Plafile::WritePlaFile(file);
    const QByteArray old = FileBytes(file);
    // The file must be written before the disk is filled, since it is the old version that the
    // failed save has to leave alone.
    ASSERT_TRUE(disk.Fill());
    PlasmidForm->SaveDialog1.FileName = file;
    // Changes the document, so that a save which got through would give different bytes and not
    // pass as the old file.
    Doc::AddSite(QStringLiteral("BamHI"), 417);

    PlasmidForm->Save1Click();

    EXPECT_EQ(FileBytes(file), old);
    EXPECT_EQ(disk.Files(), QStringList{QStringLiteral("precious.pla")}) << "no new file is left beside it";
    EXPECT_EQ(MessageTexts(),
              std::vector<QString>{QStringLiteral("Unable to save \"%1\": No space left on device").arg(file)});
}

TEST_F(MapFileTest, SaveWithoutAPlasmidWritesNothing)
{
    const QString file = File(QStringLiteral("kept.pla"));
    WriteFileBytes(file, QByteArray("old contents"));
    PlasmidForm->SaveDialog1.FileName = file;
    PlasmidForm->Save1Click();
    // No answer is prepared for a file dialog here: Save As has to stop before it asks for a name.
    // Each of the two clicks gives one message, hence the 2 below.
    PlasmidForm->SaveAs1Click();
    EXPECT_EQ(FileBytes(file), QByteArray("old contents"));
    EXPECT_EQ(Messages.size(), 2u);
}

// Files that must not enter the document: each gives the message of its first problem and adds nothing.
TEST_F(MapFileTest, DamagedFilesAreRefusedWhole)
{
    BuildDocument(false);
    const QString good = File(QStringLiteral("good.pla"));
    Plafile::WritePlaFile(good);
    const QByteArray valid = FileBytes(good);

    // Returns a copy of the good file with one 16-bit number replaced, low byte first, so each
    // case has a single fault. 60000 is 0xEA60 and reads back as -5536, which is why the message
    // of that case shows a negative size.
    auto withInt16 = [&valid](int offset, int value) {
        QByteArray b = valid;
        b[offset] = static_cast<char>(value & 0xFF);
        b[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
        return b;
    };
    // Counted back from the end: the two notes entries are the last 516 bytes, so they start at
    // 2616, and the gene's 272 bytes before them at 2344.
    const int notes = static_cast<int>(valid.size()) - 2 * 258;
    const int gene = notes - 272;
    const QString readBeyond = QStringLiteral("Read beyond end of file");
    struct TCase {
        const char* name;
        QByteArray bytes;
        QString message;
    };
    // The cuts fall in different parts: 400 is inside the 779-byte header, 879 is 100 bytes into
    // the first site, and the last one lacks a single byte. The damaged numbers sit in records
    // that are otherwise whole, so reading gets as far as them.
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
        // Every case starts from an empty document, so Open asks nothing, and anything the file
        // added would stand out in the snapshot.
        PlasmidForm->ClearAll();
        ParaDialog->PlasmidLength->setEnabled(true);
        const QString file = File(QStringLiteral("damaged.pla"));
        WriteFileBytes(file, c.bytes);
        const TSnapshot before = Snapshot();
        Open(file);
        EXPECT_EQ(MessageTexts(), std::vector<QString>{c.message}) << c.name;
        EXPECT_EQ(Snapshot(), before) << c.name << ": nothing of the file enters the document";
        EXPECT_TRUE(ParaDialog->PlasmidLength->isEnabled()) << c.name;
        // A refused file must not become the target of Save, or the next Save would overwrite it.
        EXPECT_NE(PlasmidForm->SaveDialog1.FileName, file) << c.name;
    }
}

// A file that cannot be a map is refused before the plasmid on the screen is touched.
TEST_F(MapFileTest, FilesThatCannotBeReadLeaveTheOpenPlasmid)
{
    const QString pipe = File(QStringLiteral("pipe.pla"));
    // mkfifo fails when the name exists, so a pipe left by an earlier run is removed first. The
    // same goes for the link below.
    QFile::remove(pipe);
    // Opening a pipe that has no writer normally blocks, so this file must be recognised by its
    // kind before it is read.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString device = File(QStringLiteral("device.pla"));
    QFile::remove(device);
    // A link to a device that delivers zeros without end: reading until the end of the file would
    // never finish.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    const QString justTooLarge = File(QStringLiteral("huge.pla"));
    const QString largest = File(QStringLiteral("largest.pla"));
    // The largest file the format can describe: every count at 32767, every text entry full, and
    // an extension block of the most records it may hold, 16 MiB behind its 18-byte header.
    constexpr qint64 LargestMapFile = 779 + 32767LL * 263 + 265 + 32766LL * 258 + 32767LL * 272 + 32767LL * 258 + 18 +
                                      16LL * 1024 * 1024;
    // resize() sets the length without writing data, and the gap reads as zeros, so files of about
    // 51 MB are made at once. The two sizes lie on either side of the limit: 51216137 bytes are
    // read, one more is refused unread.
    for (const auto& [file, size] : {std::pair{justTooLarge, LargestMapFile + 1}, std::pair{largest, LargestMapFile}}) {
        QFile sparse(file);
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly) && sparse.resize(size));
    }
    // The names of 304 and 300 characters exceed what a part of a path may have; the 200-letter
    // directory stays within it and is simply absent, so its message differs.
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
    // Gives Save a target that the loop can check: no refused file may replace this name.
    PlasmidForm->SaveDialog1.FileName = File(QStringLiteral("open.pla"));
    const TSnapshot before = Snapshot();
    const QImage picture = MapBitmap();
    for (const auto& [file, message] : cases) {
        Messages.clear();
        // The user agrees to delete the old plasmid, and still it has to stay, because the file
        // turns out to be unreadable.
        AnswerModal([](QDialog&) { AskDialog->OKBtnClick(); }); // "Delete old plasmid?"
        Open(file);
        EXPECT_EQ(MessageTexts(), std::vector<QString>{message}) << file.toStdString();
        EXPECT_EQ(Snapshot(), before) << file.toStdString();
        EXPECT_TRUE(SameImage(MapBitmap(), picture)) << file.toStdString();
        EXPECT_EQ(PlasmidForm->SaveDialog1.FileName, File(QStringLiteral("open.pla")));
    }
}

TEST_F(MapFileTest, AFileCutShortSaysSo)
{
    BuildDocument(false);
    const QString file = File(QStringLiteral("short.pla"));
    Plafile::WritePlaFile(file);
    // 900 bytes end 121 bytes into the first site record, so the header is complete and its counts
    // promise more than follows.
    WriteFileBytes(file, FileBytes(file).left(900));
    PlasmidForm->ClearAll();
    Open(file);
    // Must hold before Messages[0] is read.
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, QStringLiteral("Read beyond end of file"));
}

} // namespace
