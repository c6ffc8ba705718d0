#pragma once
// What the program's command line asks for: `orbimap [FILE]`, `orbimap --help`, `orbimap --version`.
// The words are read before the application object exists, so that the help, the version and a
// refused command line need no display.

#include <QString>
#include <QStringList>
#include <optional>

enum class TCommandAction { Run, ShowHelp, ShowVersion, Refuse };

struct TCommandLine {
    TCommandAction Action = TCommandAction::Run;
    // Run: the map file to open once the main window is shown.
    std::optional<QString> MapFile;
    // Refuse: what is wrong with the command line, in one line.
    QString Problem;
};

// The words after the program's name, read from left to right: the first of --help and --version
// decides, "--" makes every later word a file name, any other word that starts with "-" is refused,
// and so is a second file.
TCommandLine ParseCommandLine(const QStringList& words);

QString HelpText();
// "Orbimap" and the version the build was made with.
QString VersionText();
