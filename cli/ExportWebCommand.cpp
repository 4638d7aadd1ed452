// quelmtool export-web: a folder any static web host can serve, that plays
// an interactive file in the browser through the listener core.
#include "Commands.h"
#include "Console.h"

#include "Options.h"
#include "ToolError.h"

#include "quelm_listener.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{

// The page's files, as the build lays them out beside the program and as
// they are installed.
const char* const WEB_FILES[] = {"index.html", "player.js", "worklet.js", "quelm-listener.wasm"};

// The folder of the page's files: web/ beside the program, then the
// installed share folder.
QString webFilesFolder()
{
    // Looked up from the program's own folder, not from the current directory, so the command
    // works wherever it is run.
    const QString program = QCoreApplication::applicationDirPath();
    const QStringList candidates = {program + QStringLiteral("/web"),
                                    program + QStringLiteral("/../share/quelmvantrelpro/web")};
    for (const QString& folder : candidates) {
        bool complete = true;
        // A folder counts only when all four files are present; the first complete folder in
        // candidate order wins.
        for (const char* name : WEB_FILES)
            complete = complete && QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(name));
        if (complete)
            return QDir(folder).canonicalPath();
    }
    throw failure(QStringLiteral("the web page's files are not installed (looked in %1)")
                      .arg(candidates.join(QStringLiteral(" and "))));
}

// Refuses a file the page could not play, with the core's own words.
void checkPlayable(const QString& input)
{
    quelm_player* player = nullptr;
    // The error text is read while the player is open, before it is closed; the core's text for
    // the code is used only when the player gives none.
    const int code = quelm_player_open_file(QFile::encodeName(input).constData(), &player);
    const QString error = player ? QString::fromUtf8(quelm_player_error(player)) : QString();
    quelm_player_close(player);
    if (code != QUELM_OK)
        throw failure(QStringLiteral("%1: %2").arg(
            input, error.isEmpty() ? QString::fromUtf8(quelm_result_text(code)) : error));
}

void copyInto(const QString& from, const QString& to, bool force)
{
    // QFile::copy does not overwrite an existing file, so the old one is removed first, and only
    // with --force.
    if (QFileInfo::exists(to)) {
        if (!force)
            throw failure(QStringLiteral("%1 exists (--force overwrites it)").arg(to));
        QFile::remove(to);
    }
    if (!QFile::copy(from, to))
        throw failure(QStringLiteral("cannot write %1").arg(to));
    // Owner read and write, read for group and others, so a web server running as another user can
    // serve the file.
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                  QFile::ReadOther);
}

int runExportWeb(const QStringList& arguments)
{
    const ParsedArguments parsed = parseArguments(arguments, {{QStringLiteral("force"), false}});
    if (parsed.positional.size() != 2)
        throw usageError(QStringLiteral("export-web takes an interactive file and a folder"));
    const QString input = parsed.positional.at(0);
    const QString output = parsed.positional.at(1);
    const bool force = parsed.has(QStringLiteral("force"));
    if (!QFileInfo(input).isFile())
        throw failure(QStringLiteral("%1: no such file").arg(input));
    // The input is checked before the page's files are looked up and before any folder is made, so
    // an unplayable file leaves nothing behind.
    checkPlayable(input);
    const QString web = webFilesFolder();
    // mkpath creates missing parent folders and also succeeds when the folder already exists.
    if (!QDir().mkpath(output))
        throw failure(QStringLiteral("cannot make the folder %1").arg(output));
    // A failure partway leaves the files already copied in place; --force applies to each file on
    // its own.
    for (const char* name : WEB_FILES)
        copyInto(web + QLatin1Char('/') + QLatin1String(name),
                 output + QLatin1Char('/') + QLatin1String(name), force);
    // The piece is always copied as piece.quelm, whatever the input file is called.
    copyInto(input, output + QStringLiteral("/piece.quelm"), force);
    printOut(QStringLiteral("web page written to %1\n").arg(output));
    return ExitOk;
}

} // namespace

const ToolCommand exportWebCommand = {
    "export-web",
    "write a web page that plays an interactive file in a browser",
    "usage: quelmtool export-web FILE.quelm OUTDIR [--force]\n"
    "\n"
    "Writes into OUTDIR a page any static web host can serve: index.html,\n"
    "its scripts, the player's WebAssembly module and the piece\n"
    "(piece.quelm). The page plays the piece in the browser, with its\n"
    "named mixes, its rules and the listener's choices; nothing is fetched\n"
    "from elsewhere.\n"
    "\n"
    "  --force   overwrite the files of an earlier export in OUTDIR\n",
    runExportWeb,
};
