// The program's command line: `orbimap [FILE]` opens the map as File > Open does, --help and
// --version answer on standard output without a display, anything else is refused in one line.

#include "Drawform/CommandLine.h"
#include "Drawform/Drawform.h"
#include "Paradia/Paradia.h"
#include "Processes.h"
#include "ProgramFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

struct TParseCase {
    QStringList Words;
    TCommandAction Action;
    std::optional<QString> MapFile;
};

TEST(CommandLineTest, ReadsTheWordsFromLeftToRight)
{
    using enum TCommandAction;
    const TParseCase cases[] = {
        {{}, Run, std::nullopt},
        {{"map.pla"}, Run, "map.pla"},
        {{"-"}, Run, "-"},
        {{"--", "--help"}, Run, "--help"},
        {{"--", "-x.pla"}, Run, "-x.pla"},
        {{"--help"}, ShowHelp, std::nullopt},
        {{"-h", "map.pla"}, ShowHelp, std::nullopt},
        {{"map.pla", "--version"}, ShowVersion, std::nullopt},
        {{"--version", "--bogus"}, ShowVersion, std::nullopt},
        {{"--bogus", "--help"}, Refuse, std::nullopt},
        {{"-x"}, Refuse, std::nullopt},
        {{"--help=all"}, Refuse, std::nullopt},
        {{"a.pla", "b.pla"}, Refuse, std::nullopt},
        {{"a.pla", "--", "b.pla"}, Refuse, std::nullopt},
    };
    for (const TParseCase& c : cases) {
        const std::string words = c.Words.join(u' ').toStdString();
        const TCommandLine command = ParseCommandLine(c.Words);
        EXPECT_EQ(command.Action, c.Action) << words;
        EXPECT_EQ(command.MapFile, c.MapFile) << words;
        EXPECT_EQ(command.Problem.isEmpty(), c.Action != Refuse) << words;
    }
}

struct TRunCase {
    QStringList Arguments;
    int ExitCode;
    const char* Out;
    bool OneLineOnStandardError;
};

// The real program, with no display and no platform named: the answers must need neither.
TEST(CommandLineTest, AnswersAndRefusalsNeedNoDisplay)
{
    const TRunCase cases[] = {
        {{"--version"}, 0, "Orbimap 1.02\n", false},
        {{"--bogus"}, 2, "", true},
        {{"one.pla", "two.pla"}, 2, "", true},
    };
    for (const TRunCase& c : cases) {
        const std::string arguments = c.Arguments.join(u' ').toStdString();
        const TProcessRun run = RunProcess(QStringLiteral(ORBIMAP_PROGRAM_PATH), c.Arguments,
                                           {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("DISPLAY")});
        EXPECT_EQ(run.ExitCode, c.ExitCode) << arguments;
        EXPECT_EQ(run.Out, QString::fromLatin1(c.Out)) << arguments;
        if (c.OneLineOnStandardError) {
            EXPECT_EQ(run.Err.count(u'\n'), 1) << arguments << ": " << run.Err.toStdString();
            EXPECT_TRUE(run.Err.startsWith(QStringLiteral("orbimap: "))) << run.Err.toStdString();
        } else {
            EXPECT_TRUE(run.Err.isEmpty()) << arguments << ": " << run.Err.toStdString();
        }
    }
    const TProcessRun help = RunProcess(QStringLiteral(ORBIMAP_PROGRAM_PATH), {QStringLiteral("--help")},
                                        {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("DISPLAY")});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_TRUE(help.Out.startsWith(QStringLiteral("Usage: orbimap [FILE]\n"))) << help.Out.toStdString();
    EXPECT_TRUE(help.Out.contains(QStringLiteral("--version"))) << help.Out.toStdString();
    EXPECT_TRUE(help.Out.contains(QStringLiteral("a GenBank file (.gb, .gbk, .genbank) as File > Import GenBank")))
        << help.Out.toStdString();
    EXPECT_TRUE(help.Err.isEmpty()) << help.Err.toStdString();
}

TEST(CommandLineTest, AnAnswerThatCannotBeWrittenFails)
{
    QProcess process;
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(ORBIMAP_PROGRAM_PATH), {QStringLiteral("--version")});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 1);
}

class MapFileArgumentTest : public ProgramTest {};

// What start-up does with the file named on the command line. (test_startup opens a good one.)
TEST_F(MapFileArgumentTest, AFileThatCannotBeReadIsReportedAndTheProgramStartsEmpty)
{
    const QString damaged = QDir(TestOutputDir()).filePath(QStringLiteral("damaged.pla"));
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A header that promises one site, and no site after it.
        QByteArray header(779, '\0');
        header[0] = 1;
        ASSERT_EQ(file.write(header), header.size());
    }
    const QImage before = MapBitmap();
    PlasmidForm->OpenChosenFile(damaged);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Caption, QStringLiteral("Orbimap"));
    EXPECT_EQ(ParaDialog->RetLength(), 0);
    EXPECT_FALSE(PlasmidForm->Site1->isEnabled());
    EXPECT_TRUE(PlasmidForm->SaveDialog1.FileName.isEmpty());
    EXPECT_TRUE(SameImage(MapBitmap(), before, QStringLiteral("map")));
    // As after a choice in the Open dialog, the next Open starts at that name.
    EXPECT_EQ(PlasmidForm->OpenDialog1.FileName, damaged);
}

} // namespace
