// orbimap-render: a map file to a PNG picture from the command line, with no display.

#include "DocumentBuilder.h"
#include "Drawform/Drawform.h"
#include "Genedia/Genedia.h"
#include "Mapoutput/Mapoutput.h"
#include "Plafile/Plafile.h"
#include "Platform/OneLine.h"
#include "ProgramFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

namespace Doc = DocumentBuilder;

struct TRun {
    int ExitCode;
    QString Out;
    QString Err;
};

TRun Render(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The renderer needs no display: it must work with none named at all.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ORBIMAP_RENDER_PATH), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

class RenderCommandTest : public ProgramTest {
protected:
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
    Plafile::WritePlaFile(map);

    // The program as Open leaves it.
    PlasmidForm->ClearAll();
    AnswerFileDialog(map);
    PlasmidForm->Open1Click();
    const QImage shown = Mapoutput::CaptureMap();

    const QString png = File(QStringLiteral("map.png"));
    const TRun run = Render({map, png});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();
    EXPECT_TRUE(SameImage(QImage(png), shown, QStringLiteral("rendered")));
}

TEST_F(RenderCommandTest, AFileItCannotReadGivesOneLineAndNoPicture)
{
    const QString damaged = File(QStringLiteral("damaged.pla"));
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(800, '\x01'));
    }
    for (const QString& input : {File(QStringLiteral("missing.pla")), damaged, TestOutputDir()}) {
        const QString png = File(QStringLiteral("out.png"));
        const TRun run = Render({input, png});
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
        const TRun run = Render({c.Input, png});
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(run.Err.toStdString(),
                  QStringLiteral("orbimap-render: %1: %2\n").arg(c.Shown, c.Reason).toStdString());
        EXPECT_FALSE(QFile::exists(png));
    }

    // The picture's name too.
    DefinePlasmid(QStringLiteral("pX"), 100, false);
    const QString map = File(QStringLiteral("map.pla"));
    Plafile::WritePlaFile(map);
    const TRun run = Render({map, File(QStringLiteral("no\nsuch/out.png"))});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err.count(u'\n'), 1) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(QStringLiteral("no\\nsuch/out.png"))) << run.Err.toStdString();
}

TEST(OneLine, WritesLineBreaksAndOtherControlCharactersAsEscapes)
{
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
    Plafile::WritePlaFile(map);
    const TRun run = Render({map, File(QStringLiteral("no-such-folder/out.png"))});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err.count(u'\n'), 1) << run.Err.toStdString();
}

TEST_F(RenderCommandTest, HelpExplainsItAndWrongUseFails)
{
    const TRun help = Render({QStringLiteral("--help")});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_TRUE(help.Out.contains(QStringLiteral("orbimap-render MAP.pla OUT.png")));
    EXPECT_NE(Render({}).ExitCode, 0);
    EXPECT_NE(Render({QStringLiteral("only-one.pla")}).ExitCode, 0);
}

} // namespace
