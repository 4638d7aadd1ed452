// Deep copy of a document. Elements are copied in two passes: the first
// copies every record with its links as names, the second turns the names
// into the copy's own elements, so the copy shares nothing with its source.
#include "KEqualization.h"
#include "KErrors.h"
#include "KFile.h"
#include "KLevel.h"
#include "KMemory.h"
#include "KMix.h"
#include "KStreamFormat.h"

#include <cstring>


namespace {

// Link lists of a copy in its first pass: names of the source (not owned).
GSList* namesOf(GSList* elts)
{
    // Each entry points into the source element's own name string, so the list is valid only while
    // the source lives. A null slot gives a null name, and prepend followed by reverse keeps the
    // source order.
    GSList* names = nullptr;
    for (GSList* l = elts; l; l = l->next)
        names = g_slist_prepend(names, l->data ? static_cast<KElt*>(l->data)->name : nullptr);
    return g_slist_reverse(names);
}

// Every optional part is tried before the flag is read, so one failure frees the whole chunk, with
// whatever did copy, through freeTrackChunk and gives null.
KTrackChunk* copyTrackChunk(const KTrackChunk* source)
{
    KTrackChunk* chunk = newTrackChunk(source->date, source->position, source->size);
    if (!chunk)
        return nullptr;
    // begin and stream are assigned as they are, not duplicated.
    chunk->begin = source->begin;
    chunk->stream = source->stream;
    bool failed = false;
    if (source->format && !(chunk->format = copyStreamFormat(source->format)))
        failed = true;
    if (source->audioPath && !(chunk->audioPath = qlx_strdup(source->audioPath)))
        failed = true;
    if (source->equalizer && !(chunk->equalizer = dupEqualization(source->equalizer)))
        failed = true;
    if (failed) {
        freeTrackChunk(chunk);
        return nullptr;
    }
    return chunk;
}

// A group keeps two ints of parameters, and an implication keeps a string naming its target
// element, which copyElements later checks against the copy. An equivalence has none. Any other
// kind, or a group or implication without parameters, gives null.
KConstChunk* copyConstChunk(const KConstChunk* source)
{
    void* params = nullptr;
    if (source->kind == QLX_CONST_GRP) {
        if (!source->params)
            return nullptr;
        params = qlx_malloc(2 * sizeof(int));
        if (!params)
            return nullptr;
        memcpy(params, source->params, 2 * sizeof(int));
    } else if (source->kind == QLX_CONST_IMPL) {
        if (!source->params || !(params = qlx_strdup(static_cast<char*>(source->params))))
            return nullptr;
    } else if (source->kind != QLX_CONST_EQUIV) {
        return nullptr; // kinds 12 and 13 are never copied
    }
    auto* chunk = static_cast<KConstChunk*>(qlx_malloc(sizeof(KConstChunk)));
    if (!chunk) {
        qlx_free(params);
        return nullptr;
    }
    chunk->kind = source->kind;
    chunk->sonCount = source->sonCount;
    chunk->playingCount = source->playingCount;
    // Sons stay source names here; the third pass of copyElements turns them into the copy's own
    // elements.
    chunk->sons = namesOf(source->sons);
    chunk->params = params;
    return chunk;
}

// A first-pass copy, links still as names; null when it cannot be copied.
KElt* copyEltRecord(const KElt* source)
{
    if (source->kind != QLX_ELT_TRACK && source->kind != QLX_ELT_CONST)
        return nullptr;
    // The whole record is copied first, then every pointer the copy must own is replaced.
    // mixLawData and chunk are cleared before anything can fail, so the failure path never frees a
    // block of the source.
    auto* elt = static_cast<KElt*>(qlx_malloc(sizeof(KElt)));
    if (!elt)
        return nullptr;
    *elt = *source;
    elt->name = qlx_strdup(source->name);
    elt->comment = source->comment ? qlx_strdup(source->comment) : nullptr;
    // A source without a level record gives a null level here, which fails the copy below.
    elt->level = copyLevel(source->level);
    elt->mixLawData = nullptr;
    if (source->mixLawData && (elt->mixLawData = static_cast<double*>(qlx_malloc(sizeof(double)))))
        *elt->mixLawData = *source->mixLawData;
    elt->fathers = namesOf(source->fathers);
    elt->chunk = nullptr;
    if (source->kind == QLX_ELT_TRACK && source->chunk) {
        if (KTrackChunk* chunk = copyTrackChunk(static_cast<KTrackChunk*>(source->chunk))) {
            chunk->elt = elt;
            elt->chunk = chunk;
        }
    } else if (source->kind == QLX_ELT_CONST && source->chunk) {
        if (KConstChunk* chunk = copyConstChunk(static_cast<KConstChunk*>(source->chunk))) {
            chunk->elt = elt;
            elt->chunk = chunk;
        }
    }
    // This is evaluated only after every part was tried. An optional part counts as failed only
    // when the source had it.
    bool failed = !elt->name || (source->comment && !elt->comment) || !elt->level ||
                  (source->mixLawData && !elt->mixLawData) || (source->chunk && !elt->chunk);
    if (failed) {
        // The kind picks how the chunk is released. A const chunk's sons are borrowed names, so
        // only the list nodes go.
        if (elt->kind == QLX_ELT_TRACK)
            freeTrackChunk(static_cast<KTrackChunk*>(elt->chunk));
        else if (auto* chunk = static_cast<KConstChunk*>(elt->chunk)) {
            g_slist_free(chunk->sons);
            qlx_free(chunk->params);
            qlx_free(chunk);
        }
        g_slist_free(elt->fathers);
        qlx_free(elt->name);
        qlx_free(elt->comment);
        qlx_free(elt->mixLawData);
        freeLevel(&elt->level);
        qlx_free(elt);
        return nullptr;
    }
    return elt;
}

// Replaces each name of the list by the target's element of that name;
// names without element are dropped.
GSList* linksOf(GSList* names, KFile* target)
{
    // Consumes the name list. Example: names a, x, b, where only a and b exist in the target, give
    // the links A, B in that order.
    GSList* links = nullptr;
    for (GSList* l = names; l; l = l->next)
        if (KElt* elt = getElt(target, static_cast<char*>(l->data)))
            links = g_slist_prepend(links, elt);
    g_slist_free(names);
    return g_slist_reverse(links);
}

// Frees first-pass copies whose links are still names.
void releaseUnlinked(KFile* target)
{
    // The lists here hold borrowed names or links, never owned data, so only their nodes are
    // freed, and the fields are nulled before clearElts runs over the registry.
    GHashTableIter it;
    gpointer key, value;
    g_hash_table_iter_init(&it, target->elts);
    while (g_hash_table_iter_next(&it, &key, &value)) {
        auto* elt = static_cast<KElt*>(value);
        g_slist_free(elt->fathers);
        elt->fathers = nullptr;
        if (KConstChunk* chunk = constChunkOf(elt)) {
            g_slist_free(chunk->sons);
            chunk->sons = nullptr;
        }
    }
    clearElts(target);
}

// Keeps the source numbering: slot i of the copy holds the copy's element named like source slot
// i, and a null slot stays null. The old array is freed first; on memory failure the target is
// left with no array and a count of 0.
int rebuildEltArray(KFile* source, KFile* target)
{
    qlx_free(target->eltArray);
    target->eltArray = nullptr;
    target->eltCount = 0;
    if (source->eltCount <= 0)
        return QLX_OK;
    target->eltArray = static_cast<KElt**>(qlx_malloc(sizeof(KElt*) * source->eltCount));
    if (!target->eltArray)
        return QLX_ERR_MEMORY;
    target->eltCount = source->eltCount;
    for (int i = 0; i < source->eltCount; ++i)
        target->eltArray[i] = source->eltArray[i] ? getElt(target, source->eltArray[i]->name) : nullptr;
    return QLX_OK;
}

} // namespace

// Copies the elements of source into target. Returns 1; -10 a document is
// missing; -20 a registry is missing; -30 an element cannot be copied; -1
// an implication of the copy names no element of the target.
int copyElements(KFile* source, KFile* target)
{
    if (!source || !target)
        return -10;
    if (!source->elts || !target->elts)
        return -20;
    GHashTableIter it;
    gpointer key, value;
    g_hash_table_iter_init(&it, source->elts);
    // First pass: every record is copied with names for links, and one failure releases all copies
    // made so far.
    while (g_hash_table_iter_next(&it, &key, &value)) {
        KElt* copy = copyEltRecord(static_cast<KElt*>(value));
        if (!copy) {
            releaseUnlinked(target);
            return -30;
        }
        // The key is the copy's own name string, which the element owns.
        g_hash_table_insert(target->elts, copy->name, copy);
    }
    // Second pass, run before any list turns into links: an implication whose target name is
    // absent from the copy fails the whole copy.
    g_hash_table_iter_init(&it, target->elts);
    while (g_hash_table_iter_next(&it, &key, &value)) {
        auto* elt = static_cast<KElt*>(value);
        KConstChunk* chunk = constChunkOf(elt);
        if (chunk && chunk->kind == QLX_CONST_IMPL &&
            !getElt(target, static_cast<char*>(chunk->params))) {
            releaseUnlinked(target);
            return -1;
        }
    }
    // Third pass: fathers and sons are resolved by name within the target only, so the copy points
    // at nothing of the source.
    g_hash_table_iter_init(&it, target->elts);
    while (g_hash_table_iter_next(&it, &key, &value)) {
        auto* elt = static_cast<KElt*>(value);
        elt->fathers = linksOf(elt->fathers, target);
        if (KConstChunk* chunk = constChunkOf(elt))
            chunk->sons = linksOf(chunk->sons, target);
    }
    // A memory failure while building the array is reported as -30; the linked elements stay in
    // the target.
    return rebuildEltArray(source, target) == QLX_OK ? QLX_OK : -30;
}

// Scalars are copied by value, then the key, stream format, elements, song info and mixes, in that
// order, each step only when all before it succeeded. Any failure frees the partial copy and gives
// null.
KFile* copyKFile(KFile* source)
{
    if (!source)
        return nullptr;
    KFile* copy = newKFile(source->name, source->version);
    if (!copy)
        return nullptr;
    copy->lengthFrames = source->lengthFrames;
    copy->lengthSeconds = source->lengthSeconds;
    copy->selectionCounter = source->selectionCounter;
    copy->exportFlag = source->exportFlag;
    copy->soloCount = source->soloCount;
    copy->masterLevel = source->masterLevel;
    copy->masterPan = source->masterPan;
    bool failed = (source->fileKey && !(copy->fileKey = qlx_strdup(source->fileKey))) ||
                  assignStreamFormat(copy->format, source->format) != QLX_OK ||
                  copyElements(source, copy) != QLX_OK;
    if (!failed) {
        int pairs = 0;
        char** info = getSongInfoList(source, &pairs);
        // info alternates name and value. The loop takes entries two at a time while both exist
        // and stops at the first refused one. Example: a count of 5 sets entries 0 with 1 and 2
        // with 3, and entry 4 is skipped.
        for (int i = 0; i + 1 < pairs && !failed; i += 2)
            failed = setSongInfo(copy, info[i], info[i + 1]) != QLX_OK;
        qlx_free(info);
    }
    if (!failed) {
        // Runs once the elements are in place and receives the copy. The mix manager that newKFile
        // made is replaced only when this copy succeeds.
        KMixManager* mixes = copyMixManager(source->mixes, copy);
        if (mixes) {
            freeMixManager(copy->mixes);
            copy->mixes = mixes;
        } else {
            failed = true;
        }
    }
    if (failed) {
        freeKFile(copy);
        return nullptr;
    }
    return copy;
}
