// quelmtool check: is a piece ready for export?
#include "Commands.h"
#include "Console.h"

#include "ContainerTracks.h"
#include "DocumentLoader.h"
#include "Options.h"
#include "ToolError.h"

#include "KErrors.h"
#include "KFile.h"
#include "KMemory.h"

namespace
{

// The part of the document an export writes: the copy without the library
// (its tracks and the import group, which an export leaves out).
bool dropLibrary(KFile* copy)
{
    const QByteArray library = KObjFile::ImportAudioGrpName.toUtf8();
    int count = 0;
    char** members = getConstMembers(copy, library.constData(), &count);
    QList<QByteArray> tracks;
    for (int i = 0; i < count; ++i)
        tracks.append(QByteArray(members[i]));
    qlx_free(members);
    bool ok = true;
    for (const QByteArray& track : tracks)
        ok = ok && removeTrack(copy, track.constData()) == QLX_OK;
    return ok &&
           (!getElt(copy, library.constData()) || deleteElt(copy, library.constData()) == QLX_OK);
}

// The engine's validity walk over what an export writes, on a copy (the
// walk repairs what it can, and the document stays as it was read). The
// walk names what is wrong on stderr.
bool passesValidityWalk(const LoadedDocument& loaded)
{
    KFile* copy = copyKFile(loaded.document->engineFile());
    if (!copy)
        return false;
    // The walk wants a named document.
    qlx_free(copy->name);
    copy->name = qlx_strdup(loaded.path.toUtf8().constData());
    const bool passed = dropLibrary(copy) && checkElts(copy) == QLX_OK;
    freeKFile(copy);
    return passed;
}

int runCheck(const QStringList& arguments)
{
    const ParsedArguments parsed = parseArguments(arguments, {});
    if (parsed.positional.size() != 1)
        throw usageError(QStringLiteral("check takes one file"));
    // Missing audio files stop the load with their list.
    const LoadedDocument loaded =
        loadPieceDocument(parsed.positional.first(), QStringLiteral("check"));
    if (!passesValidityWalk(loaded))
        throw failure(
            QStringLiteral("\"%1\" holds invalid elements (see the lines above)").arg(loaded.path));
    if (loaded.kind == DocumentKind::Interactive) {
        const QStringList faults = undecodableContainerTracks(loaded);
        if (!faults.isEmpty())
            throw failure(QStringLiteral("\"%1\" is damaged:\n  %2")
                              .arg(loaded.path, faults.join(QStringLiteral("\n  "))));
    }
    const QStringList conflicting = loaded.document->conflictingRules();
    if (!conflicting.isEmpty())
        throw failure(QStringLiteral("no selection can honour these rules together:\n  %1")
                          .arg(conflicting.join(QStringLiteral("\n  "))));
    printOut(QStringLiteral("%1: ok (%2 tracks, %3 mixes; every rule can be honoured)\n")
                 .arg(loaded.path)
                 .arg(loaded.document->getTrackNames().size())
                 .arg(loaded.document->getMixNames().size()));
    return ExitOk;
}

} // namespace

const ToolCommand checkCommand = {
    "check", "check that a piece is whole and that its rules can all be honoured",
    "usage: quelmtool check FILE\n"
    "\n"
    "Checks a project (or an interactive file): every audio file is there (in\n"
    "an interactive file, every track decodes to its end), the elements pass\n"
    "the engine's validity walk, and one selection of tracks can honour every\n"
    "rule at once. Exits with 1 naming the missing audio files or\n"
    "the smallest set of rules that cannot be honoured together.\n",
    runCheck};
