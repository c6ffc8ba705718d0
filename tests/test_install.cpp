// Orbimap as a desktop gets it: `cmake --install` as `make install` runs it, the desktop entry, the
// map files' type as the desktop's MIME database tells it, and the Debian package of `make package`
// (made once for these tests into the build's test-output/package).

#include "Processes.h"
#include "TestFiles.h"
#include "ProgramFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>

namespace {

const QString BuildDir = QStringLiteral(ORBIMAP_BUILD_DIR);
const QString MapType = QStringLiteral("application/x-orbimap-map");

// Every file an install puts under its prefix, and nothing else: no cache of its own.
QStringList InstalledFiles()
{
    // Paths are relative to the prefix, so the same list serves a staged install, and the package
    // with ./usr/ in front. A file newly installed by the build has to be added here, or both
    // tests fail.
    QStringList files{QStringLiteral("bin/orbimap"), QStringLiteral("bin/orbimap-render"),
                      QStringLiteral("share/applications/orbimap.desktop"),
                      QStringLiteral("share/doc/orbimap/orbimap.html"),
                      QStringLiteral("share/mime/packages/orbimap.xml"),
                      QStringLiteral("share/icons/hicolor/scalable/apps/orbimap.svg"),
                      QStringLiteral("share/icons/hicolor/scalable/mimetypes/application-x-orbimap-map.svg")};
    // Six sizes with two pictures each, the program's icon and the map file's, add 12 files to the
    // 7 above.
    for (const char* size : {"16x16", "32x32", "48x48", "64x64", "128x128", "256x256"}) {
        const QString folder = QStringLiteral("share/icons/hicolor/") + QLatin1String(size);
        files << folder + QStringLiteral("/apps/orbimap.png")
              << folder + QStringLiteral("/mimetypes/application-x-orbimap-map.png");
    }
    // FilesUnder sorts too, so the two lists can be compared entry by entry.
    files.sort();
    return files;
}

QStringList FilesUnder(const QString& folder)
{
    QStringList files;
    // Only files are listed; a folder left empty by an install goes unnoticed.
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// Everything the tests write goes through this path, below the folder that SetUp empties.
QString Output(const QString& name) { return QDir(TestOutputDir()).filePath(name); }

// This build installed into `prefix`, staged under `destDir` when one is given, as `make install`
// does it.
void Install(const QString& prefix, const QString& destDir = QString())
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A DESTDIR inherited from the shell or from an outer make would silently send the files
    // elsewhere.
    environment.remove(QStringLiteral("DESTDIR"));
    if (!destDir.isEmpty())
        environment.insert(QStringLiteral("DESTDIR"), destDir);
    const TProcessRun run = RunProcessIn(environment, QStringLiteral("cmake"),
                                         {QStringLiteral("--install"), BuildDir, QStringLiteral("--prefix"), prefix});
    // A failed ASSERT leaves only this function; the calling test goes on to its own checks.
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
}

QString ReadText(const QString& fileName)
{
    QFile file(fileName);
    // A file that can't be opened is reported here and reads as empty text.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
    return QString::fromUtf8(file.readAll());
}

// Each test starts from an empty output folder: a file left by an earlier run would pass for one
// this run made.
class InstallTest : public testing::Test {
protected:
    // When this fails, gtest skips the test's body, so no test runs on old files. A folder that
    // doesn't exist yet counts as removed.
    void SetUp() override { ASSERT_TRUE(QDir(TestOutputDir()).removeRecursively()); }
};

TEST_F(InstallTest, AStagedInstallPutsTheFilesUnderThePrefixAndLeavesTheCachesAlone)
{
    const QString stage = Output(QStringLiteral("stage"));
    Install(QStringLiteral("/opt/orbimap"), stage);
    EXPECT_EQ(FilesUnder(stage + QStringLiteral("/opt/orbimap")), InstalledFiles());
    // The line above looks only below the prefix. An equal count for the whole stage shows that
    // nothing was put beside it.
    EXPECT_EQ(FilesUnder(stage).size(), InstalledFiles().size());
}

TEST_F(InstallTest, AnInstallIntoTheSystemRefreshesTheMimeDesktopAndIconCaches)
{
    const QString prefix = Output(QStringLiteral("prefix"));
    // No DESTDIR this time: the files are at their final place, so the caches there are brought up
    // to date.
    Install(prefix);
    const QString data = prefix + QStringLiteral("/share/");
    // A line of globs2 is weight, type and pattern. The weight 60 is above the default of 50, so
    // for *.pla this type goes before one that claims the pattern with the default weight.
    EXPECT_TRUE(ReadText(data + QStringLiteral("mime/globs2"))
                    .contains(QStringLiteral("60:application/x-orbimap-map:*.pla")));
    // QFileInfo gives size 0 for a file that doesn't exist, so this checks both that the cache is
    // there and that it holds something.
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("mime/mime.cache")).size() > 0);
    EXPECT_TRUE(ReadText(data + QStringLiteral("applications/mimeinfo.cache"))
                    .contains(QStringLiteral("application/x-orbimap-map=orbimap.desktop;")));
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("icons/hicolor/icon-theme.cache")).size() > 0);
}

TEST_F(InstallTest, TheDesktopEntryIsValidAndNamesWhatIsInstalled)
{
    const QString stage = Output(QStringLiteral("stage"));
    // With / as the prefix, bin and share lie directly in the stage folder.
    Install(QStringLiteral("/"), stage);
    const QString entry = stage + QStringLiteral("/share/applications/orbimap.desktop");
    const TProcessRun validation = RunProcess(QStringLiteral("desktop-file-validate"), {entry});
    EXPECT_EQ(validation.ExitCode, 0);
    // The validator can print warnings and hints and still exit with 0, so its output has to be
    // empty as well.
    EXPECT_EQ(validation.Out + validation.Err, QString());

    QMap<QString, QString> keys;
    // Lines are split at the first equals sign, so a value may contain others. Group headers and
    // blank lines have none and are passed over. Groups are not told apart: a key that appears
    // twice keeps its last value.
    for (const QString& line : ReadText(entry).split(u'\n'))
        if (const qsizetype equals = line.indexOf(u'='); equals > 0)
            keys[line.left(equals)] = line.mid(equals + 1);
    // A missing key reads as an empty string from the map and fails its comparison.
    EXPECT_EQ(keys[QStringLiteral("Name")], QStringLiteral("Orbimap"));
    EXPECT_EQ(keys[QStringLiteral("GenericName")], QStringLiteral("Plasmid map editor"));
    EXPECT_EQ(keys[QStringLiteral("Categories")], QStringLiteral("Science;Biology;"));
    EXPECT_EQ(keys[QStringLiteral("Exec")], QStringLiteral("orbimap %f"));
    EXPECT_TRUE(QFile::exists(stage + QStringLiteral("/bin/orbimap")));
    EXPECT_EQ(keys[QStringLiteral("MimeType")], MapType + QStringLiteral(";chemical/x-genbank;"));
    // The entry gives the icon as a bare name that the desktop looks up in its theme, so the files
    // must be called the same, as a picture and as a drawing.
    const QString icon = keys[QStringLiteral("Icon")];
    const QString icons = stage + QStringLiteral("/share/icons/hicolor/");
    EXPECT_TRUE(QFile::exists(icons + QStringLiteral("48x48/apps/%1.png").arg(icon))) << icon.toStdString();
    EXPECT_TRUE(QFile::exists(icons + QStringLiteral("scalable/apps/%1.svg").arg(icon))) << icon.toStdString();
}

// The MIME database of a test data folder: the system's own types and the installed ones, and
// xdg-mime asking it as a desktop does (through GIO). A GenBank record is told by its first line,
// also under a name that other kinds of file use.
TEST_F(InstallTest, TheDesktopTellsMapsFromPlaylistsAndGenBankFiles)
{
    const QString stage = Output(QStringLiteral("stage"));
    Install(QStringLiteral("/"), stage);
    const QString data = Output(QStringLiteral("data"));
    const QString packages = data + QStringLiteral("/mime/packages/");
    // QFile::copy doesn't create folders, so the path has to be there first.
    ASSERT_TRUE(QDir().mkpath(packages));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/share/mime/packages/freedesktop.org.xml"),
                            packages + QStringLiteral("freedesktop.org.xml")));
    ASSERT_TRUE(QFile::copy(stage + QStringLiteral("/share/mime/packages/orbimap.xml"),
                            packages + QStringLiteral("orbimap.xml")));
    // The tool takes the mime folder and builds the database from the packages folder inside it,
    // so both XML files must be in place before this runs.
    const TProcessRun update = RunProcess(QStringLiteral("update-mime-database"), {data + QStringLiteral("/mime")});
    ASSERT_EQ(update.ExitCode, 0) << update.Err.toStdString();

    // The map and the playlist below share the ending .pla, so only their contents can tell them
    // apart.
    const QString map = Output(QStringLiteral("pUC19.pla"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORBIMAP_GOLDEN_DIR "/TypicalCircular.pla"), map));
    // A playlist of one song: a 512-byte header with the entry count and the signature at offset 4,
    // then one 512-byte entry, the offset of the file name and the path in UTF-16BE.
    QByteArray playlist(1024, '\0');
    // The last byte of a big-endian count in bytes 0 to 3, giving one entry.
    playlist[3] = 1;
    playlist.replace(4, 14, "iriver UMS PLA");
    const QString song = QStringLiteral("\\MUSIC\\song.mp3");
    playlist[513] = 7;
    // The path starts at 514. Its characters are ASCII, so the high byte of each stays 0 and only
    // the low one is set: the first at 515, the last of the 15 at 543.
    for (qsizetype i = 0; i < song.size(); ++i)
        playlist[514 + 2 * i + 1] = static_cast<char>(song[i].unicode());
    const QString playlistFile = Output(QStringLiteral("songs.pla"));
    WriteFileBytes(playlistFile, playlist);
    const QString genBank = Output(QStringLiteral("pUC19.gb"));
    WriteFileBytes(genBank, "LOCUS       pUC19                   2686 bp    DNA     circular SYN 01-JAN-2000\n"
                        "DEFINITION  Cloning vector pUC19.\n"
                        "FEATURES             Location/Qualifiers\n"
                        "     CDS             complement(1626..2486)\n"
                        "                     /gene=\"bla\"\n"
                        "ORIGIN\n"
                        "        1 tcgcgcgttt cggtgatgac ggtgaaaacc tctgacacat gcagctcccg gagacggtca\n"
                        "//\n");

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The user's own data folder and the system's are both replaced, so types registered on this
    // machine can't change the answers.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), Output(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), data);
    // xdg-mime chooses the tool it asks by the desktop's name; GNOME leads it to GIO.
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    const auto typeOf = [&environment](const QString& file) {
        const TProcessRun run = RunProcessIn(environment, QStringLiteral("xdg-mime"),
                                             {QStringLiteral("query"), QStringLiteral("filetype"), file});
        EXPECT_EQ(run.ExitCode, 0) << file.toStdString() << ": " << run.Err.toStdString();
        return run.Out.trimmed();
    };
    EXPECT_EQ(typeOf(map), MapType);
    EXPECT_EQ(typeOf(playlistFile), QStringLiteral("audio/x-iriver-pla"));
    EXPECT_EQ(typeOf(genBank), QStringLiteral("chemical/x-genbank"));
    const QString notGenBank = Output(QStringLiteral("notes.gb"));
    // The same ending as the record above, but bytes that are no text and have no LOCUS line.
    WriteFileBytes(notGenBank, QByteArray(64, '\x01'));
    EXPECT_NE(typeOf(notGenBank), QStringLiteral("chemical/x-genbank")) << "the name alone does not make a record";
}

QString PackageFile()
{
    // For example amd64, which gives orbimap_1.02_amd64.deb. The version is also written out in
    // the Depends and --version tests below, so a new one must be changed in all three places.
    const QString architecture =
        RunProcess(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")}).Out.trimmed();
    return BuildDir + QStringLiteral("/test-output/package/orbimap_1.02_%1.deb").arg(architecture);
}

using PackageTest = InstallTest;

TEST_F(PackageTest, HoldsTheInstalledFilesUnderUsr)
{
    ASSERT_TRUE(QFile::exists(PackageFile())) << PackageFile().toStdString();
    const TProcessRun contents = RunProcess(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), PackageFile()});
    ASSERT_EQ(contents.ExitCode, 0) << contents.Err.toStdString();
    QStringList files;
    // The listing looks like that of tar: a leading dash marks a regular file, so folders and
    // links drop out. The path is the last field, which holds as long as no installed name
    // contains a blank.
    for (const QString& line : contents.Out.split(u'\n', Qt::SkipEmptyParts))
        if (line.startsWith(u'-'))
            files << line.section(u' ', -1);
    files.sort();
    QStringList expected;
    // The same text in front of each entry keeps the sorted order.
    for (const QString& file : InstalledFiles())
        expected << QStringLiteral("./usr/") + file;
    EXPECT_EQ(files, expected);
}

// The packages of the libraries the programs link, as this system names them, and the fonts the
// maps are measured with.
TEST_F(PackageTest, DependsOnThePackagesOfTheLinkedLibraries)
{
    const TProcessRun fields = RunProcess(QStringLiteral("dpkg-deb"),
                                          {QStringLiteral("--field"), PackageFile(), QStringLiteral("Package"),
                                           QStringLiteral("Version"), QStringLiteral("Depends")});
    ASSERT_EQ(fields.ExitCode, 0) << fields.Err.toStdString();
    EXPECT_TRUE(fields.Out.contains(QStringLiteral("Package: orbimap\n"))) << fields.Out.toStdString();
    EXPECT_TRUE(fields.Out.contains(QStringLiteral("Version: 1.02\n"))) << fields.Out.toStdString();
    // The list is split at commas and each entry cut at its first blank, which drops the version
    // condition: "libc6 (>= 2.34)" becomes "libc6".
    const QString depends = fields.Out.section(QStringLiteral("Depends: "), 1).trimmed();
    QStringList names;
    for (const QString& dependency : depends.split(u','))
        names << dependency.trimmed().section(u' ', 0, 0);

    // The fonts are no linked library, so they can't be found by the search below and are named
    // here.
    QStringList expected{QStringLiteral("fonts-liberation2")};
    for (const char* library : {"libQt6Widgets.so.6", "libQt6PrintSupport.so.6", "libQt6Svg.so.6", "libQt6Gui.so.6",
                                "libQt6Core.so.6", "libstdc++.so.6", "libc.so.6"}) {
        const QString pattern = QStringLiteral("*/") + QLatin1String(library);
        const TProcessRun owner = RunProcess(QStringLiteral("dpkg"), {QStringLiteral("--search"), pattern});
        ASSERT_EQ(owner.ExitCode, 0) << library;
        // dpkg answers with lines such as "libc6:amd64: /usr/lib/...", and the part before the
        // first colon is the package's name. Asking the system keeps the test right where a
        // release names these packages differently.
        expected << owner.Out.section(u':', 0, 0);
    }
    // Only missing packages fail the test; the package may depend on more than these.
    for (const QString& package : expected)
        EXPECT_TRUE(names.contains(package)) << package.toStdString() << " not in " << depends.toStdString();
}

TEST_F(PackageTest, RunsFromAFolderItWasUnpackedInto)
{
    const QString root = Output(QStringLiteral("root"));
    // -x only unpacks the files: it needs no root rights and doesn't register the package or run
    // its scripts.
    const TProcessRun unpack = RunProcess(QStringLiteral("dpkg"), {QStringLiteral("-x"), PackageFile(), root});
    ASSERT_EQ(unpack.ExitCode, 0) << unpack.Err.toStdString();
    // Qt picks its platform plugin by the first variable, and X programs find their server by the
    // second. The list goes with each of the three program runs below.
    const QStringList noDisplay{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("DISPLAY")};

    const QString render = root + QStringLiteral("/usr/bin/orbimap-render");
    const TProcessRun help = RunProcess(render, {QStringLiteral("--help")}, noDisplay);
    EXPECT_EQ(help.ExitCode, 0);
    // The newline belongs to the comparison, so an option added to the usage line fails here until
    // the text is updated.
    EXPECT_TRUE(help.Out.startsWith(QStringLiteral("Usage: orbimap-render [--scale N] [--arrange-labels] [--] MAP OUT\n")))
        << help.Out.toStdString();
    const TProcessRun version =
        RunProcess(root + QStringLiteral("/usr/bin/orbimap"), {QStringLiteral("--version")}, noDisplay);
    EXPECT_EQ(version.Out, QStringLiteral("Orbimap 1.02\n"));

    // The unpacked program draws a whole map as the program in the build does.
    const QString picture = Output(QStringLiteral("map.png"));
    const TProcessRun drawn =
        RunProcess(render, {QStringLiteral(ORBIMAP_GOLDEN_DIR "/TypicalCircular.pla"), picture}, noDisplay);
    // Stops here on a failed run, before the comparison reads a picture that may not have been
    // written.
    ASSERT_EQ(drawn.ExitCode, 0) << drawn.Err.toStdString();
    EXPECT_TRUE(SameImage(QImage(picture), QImage(QStringLiteral(ORBIMAP_GOLDEN_DIR "/TypicalCircular.png")),
                          QStringLiteral("map")));
}

} // namespace
