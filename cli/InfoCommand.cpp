// quelmtool info: what a project, interactive file or mix file holds.
#include "Commands.h"
#include "Console.h"

#include "DocumentLoader.h"
#include "JsonReport.h"
#include "Options.h"
#include "TextReport.h"
#include "ToolError.h"

#include <QJsonDocument>

namespace
{

int runInfo(const QStringList& arguments)
{
    const ParsedArguments parsed = parseArguments(arguments, {{QStringLiteral("json"), false}});
    if (parsed.positional.size() != 1)
        throw usageError(QStringLiteral("info takes one file"));
    LoadedDocument loaded = loadDocument(parsed.positional.first());
    const QJsonObject report = infoReport(loaded);
    if (parsed.has(QStringLiteral("json")))
        printOut(QString::fromUtf8(QJsonDocument(report).toJson(QJsonDocument::Indented)));
    else
        printOut(textReport(report));
    return ExitOk;
}

} // namespace

const ToolCommand infoCommand = {
    "info", "show the tracks, groups, rules, mixes and song information of a file",
    "usage: quelmtool info FILE [--json]\n"
    "\n"
    "Shows what FILE holds: a project (.qlprj, .qpr), an interactive file\n"
    "(.quelm, .qlx) or a mix file. For a piece: its tracks with their formats\n"
    "and lengths, the group tree with the play counts, the rules, the mixes\n"
    "(the default one marked) and the song information; for a mix file, its\n"
    "mixes.\n"
    "\n"
    "  --json   print the same as a JSON object\n",
    runInfo};
