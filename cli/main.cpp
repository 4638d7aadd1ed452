// quelmtool: the command-line companion of the authoring tool, for batch
// work and pipelines.
#include "Commands.h"
#include "Console.h"
#include "KTrackStream.h"
#include "ToolError.h"

#include <QCoreApplication>
#include <QTranslator>

namespace
{

// The order here is the order of the help listing; run matches the first argument against these
// names.
const ToolCommand* const commands[] = {&infoCommand, &checkCommand, &exportCommand, &renderCommand,
                                       &exportWebCommand};

QString generalHelp()
{
    QString text = QStringLiteral("usage: quelmtool COMMAND [ARGUMENTS]\n\ncommands:\n");
    // leftJustified(12) pads each name to twelve columns so the summaries line up.
    for (const ToolCommand* command : commands)
        text += QStringLiteral("  %1%2\n")
                    .arg(QString::fromLatin1(command->name).leftJustified(12),
                         QString::fromLatin1(command->summary));
    text += QStringLiteral("\n'quelmtool COMMAND --help' tells more about a command.\n"
                           "Exit codes: 0 success, 1 failure, 2 wrong usage.\n");
    return text;
}

// Scans only up to a -- separator, so a --help after it reaches the command as an ordinary
// argument.
bool asksForHelp(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--"))
            return false;
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return true;
    }
    return false;
}

int run(const QStringList& arguments)
{
    if (arguments.isEmpty()) {
        printErr(generalHelp());
        return ExitUsage;
    }
    const QString name = arguments.first();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") ||
        name == QLatin1String("help")) {
        printOut(generalHelp());
        return ExitOk;
    }
    for (const ToolCommand* command : commands) {
        if (name != QLatin1String(command->name))
            continue;
        // The command sees its arguments without its own name.
        const QStringList rest = arguments.mid(1);
        if (asksForHelp(rest)) {
            printOut(QString::fromLatin1(command->usage));
            return ExitOk;
        }
        // A ToolError thrown anywhere in the command ends it here: its message goes to stderr
        // after the command name, and a usage error adds the first line of the usage text.
        try {
            return command->run(rest);
        } catch (const ToolError& error) {
            printErr(QStringLiteral("quelmtool %1: %2\n").arg(name, error.message));
            if (error.code == ExitUsage)
                printErr(QString::fromLatin1(command->usage).section(QLatin1Char('\n'), 0, 0) +
                         QStringLiteral("\n"));
            return error.code;
        }
    }
    // An unknown command counts as wrong usage and is followed by the general help.
    printErr(QStringLiteral("quelmtool: unknown command \"%1\"\n\n").arg(name) + generalHelp());
    return ExitUsage;
}

} // namespace

int main(int argc, char** argv)
{
    // Done first, before any command opens a file.
    KTrackStream::raiseOpenFileLimit();
    QCoreApplication app(argc, argv);
    QTranslator english;
    // Installed only when the resource loads; otherwise the source strings are shown.
    if (english.load(QStringLiteral(":/QuelmTr/EN")))
        QCoreApplication::installTranslator(&english);
    // argv[0] is dropped, so run sees the command name first.
    return run(app.arguments().mid(1));
}
