// quelmtool render: a named mix, or a random selection that honours the
// rules, rendered to an audio file, as a player would sound it.
#include "Commands.h"
#include "Console.h"

#include "DocumentLoader.h"
#include "ListenerRender.h"
#include "Options.h"
#include "OutputFile.h"
#include "ToolError.h"
#include "WriteJob.h"

#include "KSelectionSolver.h"

#include <optional>
#include <random>

namespace
{

// Stores the version the seed names as a new mix of the document; its name.
// The version is the one a player of the interactive file plays for that
// seed: the tracks the listener core draws from it, every element at its
// default level, the master at unity and centred, no equaliser.
QString storeRandomMix(ToolDocument& doc, quint32 seed)
{
    QStringList tracks;
    // The solver fills tracks from the seed; false means the rules admit no selection at all,
    // which differs from an empty selection, caught next.
    if (!KSelectionSolver(doc).draw(seed, tracks))
        throw failure(QStringLiteral("no selection can honour the rules (see quelmtool check)"));
    if (tracks.isEmpty())
        throw failure(QStringLiteral("the selection drawn is empty (no track in the structure)"));
    QString name = QStringLiteral("__random_selection__");
    // Takes the first free name: if __random_selection__ exists, tries __random_selection_2__,
    // then _3__, so an existing mix is not overwritten.
    for (int n = 2; doc.isMix(name); ++n)
        name = QStringLiteral("__random_selection_%1__").arg(n);
    // All element states are cleared first, so only the drawn tracks are set by the loop, whatever
    // the document held before.
    doc.resetEltsStatus();
    for (const QString& track : tracks)
        doc.setEltStatus(track, true, false);
    // The mix stores the levels the elements have now.
    for (const QString& element : doc.getElementNames())
        doc.setEltLevel(element, doc.getDefEltLevel(element));
    // The chain stops at the first call that fails; level 0, pan 0.0 and an empty mastering record
    // give the stored mix its master settings.
    if (!doc.saveCurrentMix(name) || !doc.setMixLevel(name, 0) || !doc.setMixPan(name, 0.0) ||
        !doc.setMixMastering(name, {}))
        throw failure(QStringLiteral("cannot store the selection drawn"));
    printOut(QStringLiteral("selection (seed %1): %2\n")
                 .arg(seed)
                 .arg(tracks.join(QStringLiteral(", "))));
    return name;
}

// Checks the whole command line, loads the piece, checks the destination, then renders through the
// listener core for an interactive file or through the document's own mix export otherwise, and
// prints the result and any loudness figures.
int runRender(const QStringList& arguments)
{
    // The flag is true for the options given with a value here (mix, seed, rate, normalize,
    // true-peak) and false for the switches random and force.
    const ParsedArguments parsed = parseArguments(arguments, {{QStringLiteral("mix"), true},
                                                              {QStringLiteral("random"), false},
                                                              {QStringLiteral("seed"), true},
                                                              {QStringLiteral("rate"), true},
                                                              {QStringLiteral("normalize"), true},
                                                              {QStringLiteral("true-peak"), true},
                                                              {QStringLiteral("force"), false}});
    if (parsed.positional.size() != 2)
        throw usageError(QStringLiteral("render takes a file and an output file"));
    const bool random = parsed.has(QStringLiteral("random"));
    // Exactly one of --mix and --random is needed: both given or neither given makes the two
    // results equal.
    if (random == parsed.has(QStringLiteral("mix")))
        throw usageError(QStringLiteral("render needs either --mix NAME or --random"));
    if (!random && parsed.has(QStringLiteral("seed")))
        throw usageError(QStringLiteral("--seed goes with --random"));
    // Without --seed the draw is seeded from std::random_device; the seed is printed with the
    // selection so the same draw can be repeated.
    const quint32 seed = parsed.has(QStringLiteral("seed"))
                             ? parseSeed(parsed.value(QStringLiteral("seed")))
                             : static_cast<quint32>(std::random_device()());
    const std::optional<double> rate = rateOption(parsed);
    KRenderLoudness loudness;
    loudness.normalize = parsed.has(QStringLiteral("normalize"));
    if (parsed.has(QStringLiteral("true-peak")) && !loudness.normalize)
        throw usageError(QStringLiteral("--true-peak goes with --normalize"));
    // The target must lie from -70 to 0 LUFS and the ceiling from -30 to 0 dBTP; without
    // --true-peak the ceiling keeps the KRenderLoudness default.
    if (loudness.normalize)
        loudness.targetLufs = parseLoudness(QStringLiteral("normalize"),
                                            parsed.value(QStringLiteral("normalize")), -70.0, 0.0);
    if (parsed.has(QStringLiteral("true-peak")))
        loudness.ceilingDbtp = parseLoudness(QStringLiteral("true-peak"),
                                             parsed.value(QStringLiteral("true-peak")), -30.0, 0.0);
    const QString input = parsed.positional.at(0);
    const QString output = parsed.positional.at(1);
    // The format code is taken from the extension of OUT before any file is read.
    const int code = renderFormatOfPath(output);

    LoadedDocument loaded = loadPieceDocument(input, QStringLiteral("render"));
    // The destination is checked after loading but before rendering, so a refusal costs no render
    // time.
    checkOutputPath(output, input, parsed.has(QStringLiteral("force")));
    ToolDocument& doc = *loaded.document;

    QString mix = parsed.value(QStringLiteral("mix"));
    if (!random && !doc.isMix(mix)) {
        const QStringList mixes = doc.getMixNames();
        throw failure(QStringLiteral("no mix named \"%1\" in \"%2\" (%3)")
                          .arg(mix, input,
                               mixes.isEmpty()
                                   ? QStringLiteral("it has none")
                                   : QStringLiteral("mixes: ") + mixes.join(QStringLiteral(", "))));
    }

    // The mix name stays empty for a random render; the job carries the seed instead.
    if (loaded.kind == DocumentKind::Interactive) {
        // An interactive file sounds as its listeners hear it: through the
        // listener core.
        ListenerRenderJob job{input, mix, random ? std::optional<uint32_t>(seed) : std::nullopt};
        // The tracks it returns are printed as the selection when the render is random.
        const QStringList tracks = checkListenerVersion(job);
        if (random)
            printOut(QStringLiteral("selection (seed %1): %2\n")
                         .arg(seed)
                         .arg(tracks.join(QStringLiteral(", "))));
        runWrite(QStringLiteral("render"), output, code, outputRate(rate, doc),
                 [&](const KStreamFormat* format, KObjProgress* progress) {
                     QString error;
                     return renderWithListener(job, output, format, progress, &loudness, error);
                 });
    } else {
        // For a project the draw is stored as a new mix of the loaded document, so the ordinary
        // mix export renders it.
        if (random)
            mix = storeRandomMix(doc, seed);
        runWrite(QStringLiteral("render"), output, code, outputRate(rate, doc),
                 [&](const KStreamFormat* format, KObjProgress* progress) {
                     return doc.exportQlmixToAudioFile(mix, output, format, progress, &loudness);
                 });
    }
    printOut(QStringLiteral("%1: rendered\n").arg(output));
    if (loudness.normalize)
        printOut(QStringLiteral("gain: %1 dB (target %2 LUFS, ceiling %3 dBTP)\n")
                     .arg(loudness.gainDb, 0, 'f', 2)
                     .arg(loudness.targetLufs)
                     .arg(loudness.ceilingDbtp));
    // The level reached is the measured written loudness when there is one, else the loudness
    // before plus the gain: -20.0 LUFS before with +12.0 dB gives -8.0 LUFS.
    if (loudness.heldByCeiling())
        printOut(QStringLiteral("the true-peak ceiling held the gain back: %1 LUFS instead of "
                                "the %2 LUFS aimed at\n")
                     .arg(loudness.measured ? loudness.written.integratedLufs
                                            : loudness.before.integratedLufs + loudness.gainDb,
                          0, 'f', 1)
                     .arg(loudness.targetLufs, 0, 'f', 1));
    if (loudness.measured)
        printOut(QStringLiteral("loudness: %1\n").arg(loudnessText(loudness.written)));
    return ExitOk;
}

} // namespace

// Name, summary, usage text and entry point; main lists the name and summary in its help and
// prints the first usage line after a usage error.
const ToolCommand renderCommand = {
    "render", "render a named mix or a random selection to an audio file",
    "usage: quelmtool render FILE (--mix NAME | --random [--seed N]) OUT [options]\n"
    "\n"
    "Renders what a player would sound from FILE, a project or an interactive\n"
    "file (its tracks are read back from the file itself): the named mix, or\n"
    "a random selection of tracks that honours the rules, at the tracks'\n"
    "default levels. The format follows the extension of OUT: .wav, .aiff,\n"
    ".au, .caf, .flac (16-bit), .ogg (Vorbis quality 4) or .mp3 (192 kbit/s).\n"
    "\n"
    "  --mix NAME   the named mix to render\n"
    "  --random     draw a selection that honours the rules\n"
    "  --seed N     the seed of the draw (the same seed draws the same\n"
    "               selection); printed when not given\n"
    "  --rate HZ    output sample rate (default: the highest rate of the tracks)\n"
    "  --normalize LUFS\n"
    "               bring the mix to this integrated loudness (-70 to 0): it\n"
    "               is measured first, then written with the gain that reaches\n"
    "               the target without its true peak passing the ceiling\n"
    "  --true-peak DBTP\n"
    "               the ceiling of --normalize (-30 to 0, default -1)\n"
    "  --force      overwrite OUT\n"
    "\n"
    "The written file is measured afterwards (ITU-R BS.1770 / EBU R128) and\n"
    "its integrated loudness, loudness range and true peak are printed.\n",
    runRender};
