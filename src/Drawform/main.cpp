#include "Drawform/CommandLine.h"
#include "Drawform/Startup.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>

namespace {

// A help or version text that did not reach its reader (a full disk, a closed pipe) is a failure.
int Print(const QString& text)
{
    const bool written = std::fputs(qPrintable(text), stdout) >= 0;
    return std::fflush(stdout) == 0 && written ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList words;
    for (int i = 1; i < argc; ++i)
        words << QString::fromLocal8Bit(argv[i]);
    const TCommandLine command = ParseCommandLine(words);
    switch (command.Action) {
    case TCommandAction::ShowHelp:
        return Print(HelpText());
    case TCommandAction::ShowVersion:
        return Print(VersionText());
    case TCommandAction::Refuse:
        std::fprintf(stderr, "orbimap: %s\n", qPrintable(command.Problem));
        return 2;
    case TCommandAction::Run:
        break;
    }

    // Qt is given the program's name only: every word on the command line is the program's own.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    app.setApplicationName(QStringLiteral("Orbimap"));
    // A full path, as the Open dialog gives it, which Save then writes back to.
    StartUp(command.MapFile ? QFileInfo(*command.MapFile).absoluteFilePath() : QString());
    // Runs until the main window closes or Exit ends the program, with exit code 0.
    return QApplication::exec();
}
