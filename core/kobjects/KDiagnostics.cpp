/*
 * Prints the state of a document as text for diagnosis: the whole document with its mixes and
 * elements, the element graph, levels, statuses, the visible structure, name lists and song info.
 * Every public dump takes an optional stream and writes to stdout when it is null. They read the
 * document's element hash table, its eltArray (by index below eltCount) and the mix manager's
 * table, and change none of them. The shared helpers print "(null)" wherever a name, text or list
 * entry is missing.
 */
#include "KDiagnostics.h"

#include "KElt.h"
#include "KFile.h"
#include "KLevel.h"
#include "KMix.h"
#include "KStreamFormat.h"

namespace {

const char* const RULE = "==============================\n";

// Every public dump passes its stream through here first, so a null stream means stdout.
FILE* streamOf(FILE* out)
{
    return out ? out : stdout;
}

// Passing a null pointer to fprintf's %s is undefined, so every text that may be null is wrapped
// in this.
const char* orNull(const char* text)
{
    return text ? text : "(null)";
}

const char* constKindWord(int kind)
{
    switch (kind) {
    case QLX_CONST_GRP: return "GRP ";
    case QLX_CONST_IMPL: return "IMPL";
    case QLX_CONST_EQUIV: return "EQUIV";
    default: return "unknown constraint type";
    }
}

// Each name is printed after a space, and a null entry or a null name prints "(null)". An empty
// list prints nothing, so callers print their own "none".
void printEltNames(GSList* elts, FILE* out)
{
    for (GSList* l = elts; l; l = l->next)
        fprintf(out, " %s", l->data ? orNull(static_cast<KElt*>(l->data)->name) : "(null)");
}

// Group kinds keep their params as two ints and IMPL keeps a string. A group without params, and
// any other kind, falls to the last branch.
void printParams(KConstChunk* chunk, FILE* out)
{
    if (isGroupKind(chunk->kind) && chunk->params) {
        const int* bounds = static_cast<int*>(chunk->params);
        fprintf(out, "%d,%d", bounds[0], bounds[1]);
    } else if (chunk->kind == QLX_CONST_IMPL) {
        fprintf(out, "%s", orNull(static_cast<char*>(chunk->params)));
    } else {
        fprintf(out, "unknown constraint type");
    }
}

// "number element" is the size of the mix's levels table, while trackCount is printed as stored,
// not counted from the list. " none" ends its own line, and the closing newline is added only
// after a non-empty list, so each mix ends with exactly one newline.
void dumpMix(KMix* mix, bool isDefault, FILE* out)
{
    fprintf(out, " * selection name : %s (%s)\n", orNull(mix->name), isDefault ? "default" : "-");
    fprintf(out, "   number element : %d\n", static_cast<int>(g_hash_table_size(mix->levels)));
    fprintf(out, "Selected tracks (%d) :", mix->trackCount);
    if (!mix->tracks)
        fprintf(out, " none\n");
    for (GSList* t = mix->tracks; t; t = t->next) {
        auto* track = static_cast<KTrackChunk*>(t->data);
        fprintf(out, " %s", track && track->elt ? orNull(track->elt->name) : "(null)");
    }
    if (mix->tracks)
        fprintf(out, "\n");
}

// Indents three spaces per depth, so depth 2 starts with six spaces.
void structureLine(KElt* elt, int depth, FILE* out)
{
    for (int i = 0; i < depth; ++i)
        fprintf(out, "   ");
    fprintf(out, " - %s \"%s\" (%s)\n", elt->kind == QLX_ELT_TRACK ? "Track" : "Group",
            orNull(elt->name), elt->visible ? "Visible" : "Caché");
}

// A son is followed only under its visible father, so a son shared by several constraints appears
// once. Past depth 64 the line is still printed but nothing below it, which caps the recursion
// even if sons loop back. The deepest line printed is at depth 65.
void structureBelow(KElt* elt, int depth, FILE* out)
{
    structureLine(elt, depth, out);
    if (depth > 64)
        return;
    if (KConstChunk* chunk = constChunkOf(elt))
        for (GSList* s = chunk->sons; s; s = s->next) {
            auto* son = static_cast<KElt*>(s->data);
            if (getVisibleFather(son) == elt)
                structureBelow(son, depth + 1, out);
        }
}

// For an empty list, " None." is printed and printEltNames then adds nothing.
void linkList(const char* title, GSList* elts, FILE* out)
{
    fprintf(out, "     - %s :", title);
    if (!elts)
        fprintf(out, " None.");
    printEltNames(elts, out);
    fprintf(out, "\n");
}

} // namespace

// The element is printed first, then its track chunk (date, size, begin, stream, position) or its
// constraint chunk (kind, visibility, sons, params). Only one of the two is printed.
void dumpElt(KElt* elt, FILE* out)
{
    out = streamOf(out);
    if (!elt)
        return;
    fprintf(out, "Elt Type    : ");
    switch (elt->kind) {
    case QLX_ELT_TRACK: fprintf(out, "TRCK\n"); break;
    case QLX_ELT_CONST: fprintf(out, "CNST\n"); break;
    // Both temporary kinds print the same word.
    case QLX_ELT_TMP:
    case QLX_ELT_TMPMIX: fprintf(out, "tmp_\n"); break;
    default: fprintf(out, "unknown (%d)\n", elt->kind); break;
    }
    fprintf(out, "Elt Num     : %d\n", elt->number);
    fprintf(out, "Elt Status  : %d\n", elt->status);
    if (elt->level) {
        fprintf(out, "Elt Level Value : %.2f\n", elt->level->gain);
        fprintf(out, " Level    : [%.2f; %.2f]\n", elt->level->gainMin, elt->level->gainMax);
    }
    fprintf(out, "Elt Mixage Law : %d\n", elt->mixLaw);
    // A mix-law value is shown only for the upper law and only when its data pointer is set.
    if (elt->mixLaw == QLX_LAW_UPPER && elt->mixLawData)
        fprintf(out, "Elt Mixage Data : %.2f\n", *elt->mixLawData);
    else
        fprintf(out, "Elt Mixage Data : none\n");
    fprintf(out, "Elt Name    : \"%s\" (%s)\n", orNull(elt->name), orNull(elt->comment));
    fprintf(out, "Elt Fathers :");
    printEltNames(elt->fathers, out);
    fprintf(out, "\n");
    if (KTrackChunk* track = trackChunkOf(elt)) {
        fprintf(out, " Date     : %d\n", track->date);
        fprintf(out, " Size     : %lu\n", static_cast<unsigned long>(track->size));
        fprintf(out, " Begin    : %d\n", track->begin);
        fprintf(out, " Stream   : %d\n", track->stream);
        const double* p = track->position;
        // A track without a position prints (0.000; 0.000; 0.000).
        fprintf(out, " Position : (%.3f; %.3f; %.3f)\n", p ? p[0] : 0.0, p ? p[1] : 0.0,
                p ? p[2] : 0.0);
    } else if (KConstChunk* chunk = constChunkOf(elt)) {
        fprintf(out, " Type : %s\n", constKindWord(chunk->kind));
        fprintf(out, " Visible : %s\n", elt->visible ? "Yes" : "No");
        fprintf(out, " Number of Sub-elements : %d\n", chunk->sonCount);
        fprintf(out, " Names of Sub-elements  :");
        printEltNames(chunk->sons, out);
        fprintf(out, "\n Specific parameters    : ");
        // params[0] is printed as Min and params[1] as Max.
        if (isGroupKind(chunk->kind) && chunk->params)
            fprintf(out, "\n   - Min : %d\n   - Max : %d\n", static_cast<int*>(chunk->params)[0],
                    static_cast<int*>(chunk->params)[1]);
        else if (chunk->kind == QLX_CONST_IMPL)
            fprintf(out, "\n   - Imply from : \"%s\"\n", orNull(static_cast<char*>(chunk->params)));
        else
            fprintf(out, "\n   - Equiv const\n");
    }
}

// Prints a header between two rules, then the default mix's name, then every mix and every
// element. GLib hash iteration has no fixed order, so the order of mixes and elements varies.
void dumpKFile(KFile* file, FILE* out)
{
    out = streamOf(out);
    if (!file)
        return;
    KMixManager* mixes = file->mixes;
    fprintf(out, "%s", RULE);
    fprintf(out, "File name : %s\n", orNull(file->name));
    // Shows the count from countElts, with the stored eltCount in parentheses, so a mismatch
    // between them is visible.
    fprintf(out, "Number of elements : %d (%d)\n", countElts(file), file->eltCount);
    fprintf(out, "Length : %.2f s\n", file->lengthSeconds);
    fprintf(out, "Id : %s\n", orNull(file->fileKey));
    // -1 stands for a document with no stream format.
    fprintf(out, "Channels out : %d\n", file->format ? file->format->channels : -1);
    fprintf(out, "Nb Selection : %d\n", mixes ? countNamedMixes(mixes) : 0);
    fprintf(out, "Version : %2.3f\n", file->version);
    fprintf(out, "%s", RULE);
    KMix* defaultMix = getDefaultMix(mixes);
    if (defaultMix)
        fprintf(out, "Default selection name : %s\n", orNull(defaultMix->name));
    else
        fprintf(out, "Default selection name : none\n");
    if (mixes) {
        GHashTableIter it;
        gpointer key, value;
        g_hash_table_iter_init(&it, mixes->mixes);
        // The default mix is marked by comparing pointers against getDefaultMix's result.
        while (g_hash_table_iter_next(&it, &key, &value))
            dumpMix(static_cast<KMix*>(value), value == defaultMix, out);
    }
    GHashTableIter it;
    gpointer key, value;
    g_hash_table_iter_init(&it, file->elts);
    while (g_hash_table_iter_next(&it, &key, &value))
        dumpElt(static_cast<KElt*>(value), out);
}

// Each non-null slot prints as kind - name (number) : status <fathers>. Constraints add : kind :
// sonCount=<sons> : [params].
void dumpGraph(KFile* file, FILE* out)
{
    out = streamOf(out);
    if (!file)
        return;
    fprintf(out, "Graph : %d/%d (%d+%d)\n", file->eltCount, countElts(file), countConsts(file),
            countTracks(file));
    for (int i = 0; i < file->eltCount; ++i) {
        KElt* elt = file->eltArray[i];
        if (!elt)
            continue;
        fprintf(out, " - %d - %s (%d) : %d <", elt->kind, orNull(elt->name), elt->number, elt->status);
        printEltNames(elt->fathers, out);
        fprintf(out, "> ");
        if (KConstChunk* chunk = constChunkOf(elt)) {
            fprintf(out, ": %d : %d=<", chunk->kind, chunk->sonCount);
            printEltNames(chunk->sons, out);
            fprintf(out, "> : [");
            printParams(chunk, out);
            fprintf(out, "]");
        }
        fprintf(out, "\n");
    }
}

// Elements without a level are skipped. For a status of 0 or below, only the gain and default gain
// are printed before "not playing".
void dumpLevels(KFile* file, FILE* out)
{
    out = streamOf(out);
    for (int i = 0; file && i < file->eltCount; ++i) {
        KElt* elt = file->eltArray[i];
        if (!elt || !elt->level)
            continue;
        const KLevel* level = elt->level;
        fprintf(out, "Elt %3d : %s : ", elt->number, orNull(elt->name));
        fprintf(out, "Level = %.3f (%.3f) : ", level->gain, level->defaultGain);
        if (elt->status <= 0) {
            fprintf(out, "not playing\n");
            continue;
        }
        fprintf(out, "[%.3f; ", level->gainMin);
        // A gainMax equal to exactly 4.0 prints as an underscore instead of its value.
        if (level->gainMax == 4.0)
            fprintf(out, "_");
        else
            fprintf(out, "%.3f", level->gainMax);
        // mixLawText is given a 32-byte buffer, and the text it returns is printed.
        char law[32];
        fprintf(out, "] || %s\n", mixLawText(elt->mixLaw, elt->mixLawData, law, sizeof law));
    }
}

// Constraints also print their playingCount in parentheses after the status.
void dumpStatus(KFile* file, FILE* out)
{
    out = streamOf(out);
    fprintf(out, "=== All status ===\n");
    for (int i = 0; file && i < file->eltCount; ++i) {
        KElt* elt = file->eltArray[i];
        if (!elt)
            continue;
        fprintf(out, " %s : %d", orNull(elt->name), elt->status);
        if (KConstChunk* chunk = constChunkOf(elt))
            fprintf(out, " (%d)", chunk->playingCount);
        fprintf(out, "\n");
    }
}

// Prints in two passes. The first treats each visible element with no visible father as a root and
// prints the tree below it. The second lists every element flat, with its fathers and its sons
// ("Fils").
void dumpStructure(KFile* file, FILE* out)
{
    out = streamOf(out);
    fprintf(out, "STRUCTURE : \n");
    for (int i = 0; file && i < file->eltCount; ++i)
        if (KElt* elt = file->eltArray[i]; elt && elt->visible && !getVisibleFather(elt))
            structureBelow(elt, 0, out);
    fprintf(out, "ELEMENTS : \n");
    for (int i = 0; file && i < file->eltCount; ++i) {
        KElt* elt = file->eltArray[i];
        if (!elt)
            continue;
        structureLine(elt, 0, out);
        linkList("Fathers", elt->fathers, out);
        KConstChunk* chunk = constChunkOf(elt);
        linkList("Fils", chunk ? chunk->sons : nullptr, out);
    }
}

// Names are separated by ", " and the last is followed by a newline. An empty or null list prints
// " none".
void dumpNameList(const char* title, GSList* names, FILE* out)
{
    out = streamOf(out);
    fprintf(out, " # %s : list = ", orNull(title));
    if (!names)
        fprintf(out, " none\n");
    for (GSList* l = names; l; l = l->next)
        fprintf(out, "%s%s", orNull(static_cast<char*>(l->data)), l->next ? ", " : "\n");
}

// Prints each key/value pair of the song info table, in hash order. Nothing is printed when the
// document or its table is missing.
void dumpSongInfo(KFile* file, FILE* out)
{
    out = streamOf(out);
    if (!file || !file->songInfo)
        return;
    GHashTableIter it;
    gpointer key, value;
    g_hash_table_iter_init(&it, file->songInfo);
    while (g_hash_table_iter_next(&it, &key, &value))
        fprintf(out, " \"%s\" : \"%s\"\n", static_cast<char*>(key), static_cast<char*>(value));
}
