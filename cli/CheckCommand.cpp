// quelmtool check: is a piece ready for export?
#include "Commands.h"
#include "Console.h"

#include "ContainerTracks.h"
#include "DocumentLoader.h"
#include "Options.h"
#include "ToolError.h"
#include "ToolCheck.h"

#include "KDocumentCheck.h"

#include <QTemporaryDir>

namespace
{

int runCheck(const QStringList& arguments)
{
    const ParsedArguments parsed = parseArguments(arguments, {});
    // No options are declared, and exactly one file must be given.
    if (parsed.positional.size() != 1)
        throw usageError(QStringLiteral("check takes one file"));
    // Missing audio files stop the load with their list.
    LoadedDocument loaded = loadPieceDocument(parsed.positional.first(), QStringLiteral("check"));
    const KDocumentCheck check(*loaded.document);
    // Faults stop the command before the container and clipping passes, with the check's report as
    // the message.
    if (check.hasFaults())
        throw failure(QStringLiteral("\"%1\" cannot be exported as it stands:\n%2")
                          .arg(loaded.path, checkReport(check)));
    // Only interactive files carry their audio in the container; each track is decoded to its
    // described length, and any short or unopenable track fails the check.
    if (loaded.kind == DocumentKind::Interactive) {
        const QStringList faults = undecodableContainerTracks(loaded);
        if (!faults.isEmpty())
            throw failure(QStringLiteral("\"%1\" is damaged:\n  %2")
                              .arg(loaded.path, faults.join(QStringLiteral("\n  "))));
    }
    printOut(QStringLiteral("%1: ok (%2 tracks, %3 mixes; every rule can be honoured)\n")
                 .arg(loaded.path)
                 .arg(loaded.document->getTrackNames().size())
                 .arg(loaded.document->getMixNames().size()));
    // The notice is printed after the ok line and leaves the exit code as it is.
    if (!check.noticeText().isEmpty())
        printOut(QStringLiteral("note: %1\n").arg(check.noticeText()));
    // The mixes as a player renders them: one that clips is worth a word,
    // though the piece itself can be exported.
    QTemporaryDir folder;
    if (loaded.kind == DocumentKind::Interactive) {
        if (!folder.isValid())
            throw failure(QStringLiteral("cannot make a temporary folder"));
        // Points every track at a decoded WAV file so that the mixes of an interactive file can be
        // rendered; a project's tracks already point at audio files that the loader found present.
        attachContainerTracks(loaded, loaded.document->getTrackNames(), folder.path());
    }
    // Clipping only warns: the command still returns ExitOk.
    for (const KDocumentCheck::ClippingMix& mix : KDocumentCheck::clippingMixes(*loaded.document))
        printOut(QStringLiteral("warning: %1\n").arg(KDocumentCheck::clippingText(mix)));
    return ExitOk;
}

} // namespace

const ToolCommand checkCommand = {
    "check", "check that a piece is whole and that its rules can all be honoured",
    "usage: quelmtool check FILE\n"
    "\n"
    "Checks a project (or an interactive file) with the program's own check:\n"
    "every audio file is there (in an interactive file, every track decodes to\n"
    "its end), what an export writes passes the engine's validity walk, one\n"
    "selection of tracks can honour every rule at once, and every element of\n"
    "the structure can play. Exits with 1 naming the missing audio files, the\n"
    "invalid elements, the smallest set of rules that cannot be honoured\n"
    "together or the elements that can never play. Elements that the rules\n"
    "make play always are noted, and every mix is rendered in memory: one\n"
    "whose true peak passes 0 dBTP (it clips) gets a warning.\n",
    runCheck};
