#include "Drawform/CommandLine.h"

TCommandLine ParseCommandLine(const QStringList& words)
{
    TCommandLine command;
    bool optionsEnded = false;
    for (const QString& word : words) {
        const bool isOption = !optionsEnded && word.size() > 1 && word.startsWith(u'-');
        if (isOption && (word == QLatin1String("--help") || word == QLatin1String("-h")))
            return {TCommandAction::ShowHelp, std::nullopt, QString()};
        if (isOption && word == QLatin1String("--version"))
            return {TCommandAction::ShowVersion, std::nullopt, QString()};
        if (isOption && word == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (isOption)
            return {TCommandAction::Refuse, std::nullopt,
                    QStringLiteral("unknown option '%1' (see orbimap --help)").arg(word)};
        if (command.MapFile)
            return {TCommandAction::Refuse, std::nullopt,
                    QStringLiteral("one map file at a time: '%1' and '%2'").arg(*command.MapFile, word)};
        command.MapFile = word;
    }
    return command;
}

QString HelpText()
{
    return QStringLiteral(
        "Usage: orbimap [FILE]\n"
        "Draws and edits plasmid maps. FILE is opened at start-up: a map file (.pla) as File > Open\n"
        "opens it, a GenBank file (.gb, .gbk, .genbank) as File > Import GenBank imports it. A file\n"
        "that cannot be read is reported, and the program starts without a plasmid.\n"
        "\n"
        "  -h, --help   show this text and exit\n"
        "  --version    show the version and exit\n");
}

QString VersionText() { return QStringLiteral("Orbimap " ORBIMAP_VERSION "\n"); }
