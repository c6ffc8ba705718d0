// orbimap-render: a map file to a PNG picture from the command line, with no display.

#include "DocumentBuilder.h"
#include "FullDisk.h"
#include "Drawform/Drawform.h"
#include "Genedia/Genedia.h"
#include "Processes.h"
#include "Platform/OneLine.h"
#include "ProgramFixture.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

namespace {

namespace Doc = DocumentBuilder;

// Checks the command-line renderer from outside: a test builds a document in the program, saves it
// as a map file, runs the command as a separate process and looks at its exit code, its error text
// and the picture file. The reference picture comes from the program itself after it has opened
// the same file. Failures must give exit code 1, one line of error text and no new picture. The
// escaping that keeps a message on one line is also tested directly, without a process.
class RenderCommandTest : public ProgramTest {
protected:
    // Builds a path and creates nothing, so a name such as missing.pla stays missing unless a test
    // writes it.
    QString File(const QString& name) const { return QDir(TestOutputDir()).filePath(name); }
};

TEST_F(RenderCommandTest, GivesThePictureTheProgramShows)
{
    DefinePlasmid(QStringLiteral("pUC19"), 2686, false);
    Doc::AddSite(QStringLiteral("EcoRI"), 396, true);
    Doc::AddSite(QStringLiteral("HindIII"), 447);
    Doc::AddMcs(396, 454, {QStringLiteral("EcoRI"), QStringLiteral("SmaI")});
    Doc::AddGene(QStringLiteral("lacZ"), 146, 469, 2, 2);
    Doc::AddGene(QStringLiteral("bla"), 1626, 2486, 4, 1);
    const QString map = File(QStringLiteral("map.pla"));
    PlasmidForm->Document.Save(map);

    // The program as Open leaves it.
    PlasmidForm->ClearAll();
    // The answer has to be in place before Open1Click asks for a file. Clearing and opening again
    // makes the reference pass through the map file, just as the command's own input does.
    AnswerFileDialog(map);
    PlasmidForm->Open1Click();
    const QImage shown = PlasmidForm->MapPicture();

    const QString png = File(QStringLiteral("map.png"));
    const TProcessRun run = RunRenderCommand({map, png});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();
    // A picture that can't be loaded gives a null QImage, so a missing or broken PNG can't match
    // here.
    EXPECT_TRUE(SameImage(QImage(png), shown, QStringLiteral("rendered")));
}

TEST_F(RenderCommandTest, AFileItCannotReadGivesOneLineAndNoPicture)
{
    const QString damaged = File(QStringLiteral("damaged.pla"));
    {
        // The inner block closes the file, so all 800 bytes are written out before the command
        // reads them.
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(800, '\x01'));
    }
    // Three ways to fail: no such file, a file whose content is no map, and a folder in place of a
    // file. They share one output name, so a picture left by any of them shows up.
    for (const QString& input : {File(QStringLiteral("missing.pla")), damaged, TestOutputDir()}) {
        const QString png = File(QStringLiteral("out.png"));
        const TProcessRun run = RunRenderCommand({input, png});
        EXPECT_EQ(run.ExitCode, 1) << input.toStdString();
        EXPECT_EQ(run.Err.count(u'\n'), 1) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.startsWith(QStringLiteral("orbimap-render: "))) << run.Err.toStdString();
        EXPECT_FALSE(QFile::exists(png));
    }
}

TEST_F(RenderCommandTest, AMessageStaysOnOneLineWhateverTheNameHolds)
{
    struct TCase {
        QString Input;
        QString Shown; // the name as the message shows it
        QString Reason;
    };
    const QString dir = TestOutputDir() + u'/';
    // With its ending the name has 304 characters, more than the 255 bytes that usual Linux file
    // systems allow for one name. The message must still show it whole. The last case puts the
    // long name in a folder instead.
    const QString longName = QString(300, u'n') + QStringLiteral(".pla");
    const TCase cases[] = {
        {dir + QStringLiteral("two\nlines.pla"), dir + QStringLiteral("two\\nlines.pla"), QStringLiteral("File not found")},
        {dir + QStringLiteral("tab\tcr\resc\x1b.pla"), dir + QStringLiteral("tab\\tcr\\resc\\x1b.pla"),
         QStringLiteral("File not found")},
        {dir + longName, dir + longName, QStringLiteral("File name too long")},
        {dir + QString(300, u'd') + QStringLiteral("/map.pla"), dir + QString(300, u'd') + QStringLiteral("/map.pla"),
         QStringLiteral("File name too long")},
    };
    for (const TCase& c : cases) {
        const QString png = File(QStringLiteral("out.png"));
        const TProcessRun run = RunRenderCommand({c.Input, png});
        EXPECT_EQ(run.ExitCode, 1);
        // This form of arg fills both places in one pass, so a percent sign inside the path can't
        // be taken for a place marker.
        EXPECT_EQ(run.Err.toStdString(),
                  QStringLiteral("orbimap-render: %1: %2\n").arg(c.Shown, c.Reason).toStdString());
        EXPECT_FALSE(QFile::exists(png));
    }

    // The picture's name too.
    DefinePlasmid(QStringLiteral("pX"), 100, false);
    const QString map = File(QStringLiteral("map.pla"));
    PlasmidForm->Document.Save(map);
    // The folder doesn't exist, so it is the picture that fails and its name that needs escaping.
    const TProcessRun run = RunRenderCommand({map, File(QStringLiteral("no\nsuch/out.png"))});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err.count(u'\n'), 1) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(QStringLiteral("no\\nsuch/out.png"))) << run.Err.toStdString();
}

TEST(OneLine, WritesLineBreaksAndOtherControlCharactersAsEscapes)
{
    // Short escapes serve tab, line feed and carriage return; other control characters get two hex
    // digits, and the Unicode line and paragraph separators get four. Ordinary letters beyond
    // ASCII stay as they are. A backslash isn't doubled, so the result is meant for reading and
    // can't be turned back with certainty.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("plain name.pla"), QStringLiteral("plain name.pla")},
        {QStringLiteral("a\nb"), QStringLiteral("a\\nb")},
        {QStringLiteral("a\r\n"), QStringLiteral("a\\r\\n")},
        {QStringLiteral("\tx"), QStringLiteral("\\tx")},
        {QStringLiteral("bell\x07 del\x7f"), QStringLiteral("bell\\x07 del\\x7f")},
        {QString::fromUtf8("next\u0085line"), QStringLiteral("next\\x85line")},
        {QString::fromUtf8("sep\u2028par\u2029"), QStringLiteral("sep\\u2028par\\u2029")},
        {QString::fromUtf8("Zo\u00eb \u20ac back\\slash"), QString::fromUtf8("Zo\u00eb \u20ac back\\slash")},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Platform::OneLine(text).toStdString(), expected.toStdString());
}

TEST_F(RenderCommandTest, AnUnwritablePictureIsReported)
{
    DefinePlasmid(QStringLiteral("pX"), 100, false);
    const QString map = File(QStringLiteral("map.pla"));
    PlasmidForm->Document.Save(map);
    const TProcessRun run = RunRenderCommand({map, File(QStringLiteral("no-such-folder/out.png"))});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err.count(u'\n'), 1) << run.Err.toStdString();
}

TEST_F(RenderCommandTest, APictureThatDoesNotFitTheDiskLeavesTheOldOne)
{
    FullDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Problem().toStdString();
    DefinePlasmid(QStringLiteral("pX"), 100, false);
    const QString map = File(QStringLiteral("map.pla"));
    PlasmidForm->Document.Save(map);
    // Just the picture goes to the small disk; the map file lies in the normal output folder, so
    // reading it isn't affected when the disk is full.
    const QString png = disk.Path(QStringLiteral("map.png"));
    {
        QFile old(png);
        // "old picture" is 11 bytes long. The flush makes sure they have left the program's buffer
        // before the disk is filled.
        ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old picture") == 11 && old.flush());
    }
    ASSERT_TRUE(disk.Fill());

    const TProcessRun run = RunRenderCommand({map, png});

    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err, QStringLiteral("orbimap-render: %1: No space left on device\n").arg(png));
    QFile old(png);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old picture"));
    // The old file must survive with its content, and no partly written second file may stay
    // beside it.
    EXPECT_EQ(disk.Files(), QStringList{QStringLiteral("map.png")});
}

TEST_F(RenderCommandTest, PipesAndDevicesAreRefusedAtOnce)
{
    const QString pipe = File(QStringLiteral("pipe.pla"));
    // mkfifo fails if the name exists, for example from an earlier run.
    QFile::remove(pipe);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Opening a pipe for reading normally waits for a writer, and /dev/zero has no end. Both have
    // to be refused by their kind, before any attempt to read them through.
    for (const QString& input : {pipe, QStringLiteral("/dev/zero")}) {
        const TProcessRun run = RunRenderCommand({input, File(QStringLiteral("out.png"))});
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(run.Err, QStringLiteral("orbimap-render: %1: Not a regular file\n").arg(input));
    }
}

TEST_F(RenderCommandTest, HelpExplainsItAndWrongUseFails)
{
    const TProcessRun help = RunRenderCommand({QStringLiteral("--help")});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_TRUE(help.Out.contains(QStringLiteral("orbimap-render MAP.pla OUT.png")));
    // With no argument or just one the command must fail, whereas a request for help counts as
    // success and prints to standard output.
    EXPECT_NE(RunRenderCommand({}).ExitCode, 0);
    EXPECT_NE(RunRenderCommand({QStringLiteral("only-one.pla")}).ExitCode, 0);
}

} // namespace
