// quelmtool export: the interactive file of a project, as the Export page
// makes it.
#include "Commands.h"
#include "Console.h"

#include "DocumentLoader.h"
#include "Options.h"
#include "OutputFile.h"
#include "ToolError.h"
#include "ToolCheck.h"
#include "WriteJob.h"

#include "KDocumentCheck.h"
#include "KExportChoice.h"

namespace
{

// A track counts when it has a parent other than the import group; tracks at the top, with an
// empty parent, do not.
bool hasStructureTrack(const KObjFile& doc)
{
    for (const QString& track : doc.getTrackNames()) {
        const QString parent = doc.getParent(track);
        if (!parent.isEmpty() && parent != KObjFile::ImportAudioGrpName)
            return true;
    }
    return false;
}

int runExport(const QStringList& arguments)
{
    // format, rate and default-mix take a value; ignore-conflicts and force are plain flags.
    const ParsedArguments parsed =
        parseArguments(arguments, {{QStringLiteral("format"), true},
                                   {QStringLiteral("rate"), true},
                                   {QStringLiteral("default-mix"), true},
                                   {QStringLiteral("ignore-conflicts"), false},
                                   {QStringLiteral("force"), false}});
    if (parsed.positional.size() != 2)
        throw usageError(QStringLiteral("export takes a project and an output file"));
    const QString input = parsed.positional.at(0);
    const QString output = parsed.positional.at(1);
    // Options are parsed before the project is loaded, so a malformed format or mix choice fails
    // without reading any file; without --format the code for "vorbis" is used.
    const int code = parseExportFormat(parsed.has(QStringLiteral("format"))
                                           ? parsed.value(QStringLiteral("format"))
                                           : QStringLiteral("vorbis"));
    const std::optional<double> rate = rateOption(parsed);
    const bool launchGiven = parsed.has(QStringLiteral("default-mix"));
    // RandomMix here is only a placeholder: when --default-mix is absent this value is not used.
    const KObjFile::EDefMix chosenLaunch =
        launchGiven ? parseDefaultMix(parsed.value(QStringLiteral("default-mix")))
                    : KObjFile::RandomMix;

    const LoadedDocument loaded = loadDocument(input);
    if (loaded.kind != DocumentKind::Project)
        throw failure(QStringLiteral("\"%1\" is not a project; export needs one").arg(input));
    // The output path is checked only after the input is known to be a project, so a wrong input
    // is reported first.
    checkOutputPath(output, input, parsed.has(QStringLiteral("force")));
    ToolDocument& doc = *loaded.document;
    // A project whose tracks all sit at the top or in the import group has nothing to export.
    if (!hasStructureTrack(doc))
        throw failure(QStringLiteral("\"%1\" has no track in its structure").arg(input));

    // As on the Export page: the default mix when the project has named
    // mixes, else a random one.
    const KObjFile::EDefMix launch =
        launchGiven ? chosenLaunch : KExportChoice::launchMix(!doc.getMixNames().isEmpty(), true);
    // A DefaultMix start, asked for or chosen because the project has named mixes, needs a default
    // mix set in the project.
    if (launch == KObjFile::DefaultMix && doc.getDefaultMix().isEmpty())
        throw failure(QStringLiteral("\"%1\" has no named mix to start with (use --default-mix "
                                     "all or random)")
                          .arg(input));
    const KDocumentCheck check(doc);
    // Faults refuse the export unless --ignore-conflicts is given, in which case they are not
    // reported at all.
    if (check.hasFaults() && !parsed.has(QStringLiteral("ignore-conflicts")))
        throw failure(QStringLiteral("a player cannot apply the rules as they stand:\n%1\n(use "
                                     "--ignore-conflicts to export anyway)")
                          .arg(checkReport(check)));

    // The lambda captures doc, output and launch by reference; they remain valid because runWrite
    // is called here and the values outlive the call.
    runWrite(QStringLiteral("export"), output, code, outputRate(rate, doc),
             [&](const KStreamFormat* format, KObjProgress* progress) {
                 return doc.exportToQuelmFile(output, format, progress, launch);
             });
    // Printed only after runWrite returns.
    printOut(QStringLiteral("%1: exported\n").arg(output));
    return ExitOk;
}

} // namespace

const ToolCommand exportCommand = {
    "export", "export a project to an interactive file",
    "usage: quelmtool export PROJECT OUT.quelm [options]\n"
    "\n"
    "Writes the interactive file of PROJECT: its structure tracks, rules and\n"
    "mixes, as the Export page does.\n"
    "\n"
    "  --format F          vorbis[:Q] (quality -1 to 10, default vorbis:4), or\n"
    "                      wav, aiff, au, caf, raw with :8, :16 (default), :24,\n"
    "                      :32 or :float\n"
    "  --rate HZ           sample rate of the tracks (default: the highest rate\n"
    "                      of the project's tracks)\n"
    "  --default-mix M     what a player starts with: all (every track on),\n"
    "                      random, or default (the project's default mix);\n"
    "                      default when the project has mixes, else random\n"
    "  --ignore-conflicts  export even when the check finds faults (rules that\n"
    "                      cannot all be honoured, elements that can never\n"
    "                      play, invalid elements: see quelmtool check)\n"
    "  --force             overwrite OUT\n",
    runExport};
