/*
 * Manages a document's mixes: the current mix, which is the working track selection, the named
 * mixes kept in the manager's hash table, and the default mix among them. Queries and edits of the
 * current mix go through the manager held in file->mixes. Selecting a named mix applies its
 * selection first and then its levels to the document. Saving copies the current mix under a name,
 * together with the level gain of the elements. Selection builders walk the element tree and
 * insert the result as a named mix. Mixes read from a description hold track names until
 * resolveMixTrackNames or resolveMixFileTrackNames turns them into track pointers, and that
 * binding runs once, while the lists still hold names.
 */
#include "KMix.h"

#include "KConstraints.h"
#include "KElt.h"
#include "KEltWalk.h"
#include "KEqualization.h"
#include "KErrors.h"
#include "KFile.h"
#include "KLevel.h"
#include "KMemory.h"
#include "KXmlObject.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
// Gives null for a missing track or for a track without an element, so callers can skip such
// entries.
const char* trackName(const KTrackChunk* track)
{
    return track && track->elt ? track->elt->name : nullptr;
}
} // namespace

// --- Document level -------------------------------------------------------

KMix* getCurrentMix(KFile* file)
{
    if (!file || !file->mixes)
        return nullptr;
    // Every fetch runs refreshMixLevels on the current mix first, so saveCurrentMix and
    // getNamedOrCurrentMix also receive it after that call.
    refreshMixLevels(file->mixes->current);
    return file->mixes->current;
}

int removeTrackFromMixes(KFile* file, const char* name)
{
    // Null arguments are not an error here, and the function always returns QLX_OK. The name is
    // removed from every mix in the table and from the current mix as well.
    if (!file || !file->mixes || !name)
        return QLX_OK;
    GHashTableIter it;
    gpointer key, value;
    g_hash_table_iter_init(&it, file->mixes->mixes);
    while (g_hash_table_iter_next(&it, &key, &value))
        removeTrackFromMixByName(static_cast<KMix*>(value), name);
    removeTrackFromMixByName(file->mixes->current, name);
    return QLX_OK;
}

int removeEltFromMixes(KFile* file, const char* name)
{
    // The element is looked up once and passed by pointer to removeEltFromMix. An unknown name
    // leaves every mix untouched and still gives QLX_OK.
    KElt* elt = getElt(file, name);
    if (!elt || !file->mixes)
        return QLX_OK;
    GHashTableIter it;
    gpointer key, value;
    g_hash_table_iter_init(&it, file->mixes->mixes);
    while (g_hash_table_iter_next(&it, &key, &value))
        removeEltFromMix(static_cast<KMix*>(value), elt);
    removeEltFromMix(file->mixes->current, elt);
    return QLX_OK;
}

int removeLevelFromMixes(KFile* file, const char* name)
{
    if (!file || !file->mixes || !name)
        return QLX_OK;
    GHashTableIter it;
    gpointer key, value;
    g_hash_table_iter_init(&it, file->mixes->mixes);
    // Each mix keeps its levels in a table keyed by element name, so removing a name that is
    // absent does nothing.
    while (g_hash_table_iter_next(&it, &key, &value))
        g_hash_table_remove(static_cast<KMix*>(value)->levels, name);
    if (file->mixes->current)
        g_hash_table_remove(file->mixes->current->levels, name);
    return QLX_OK;
}

// --- Document level: selections and named mixes ---------------------------

KMix* getNamedOrCurrentMix(KFile* file, const char* name)
{
    if (!file || !file->mixes)
        return nullptr;
    // An unknown name falls back to the current mix instead of failing.
    KMix* mix = getNamedMix(file->mixes, name);
    return mix ? mix : getCurrentMix(file);
}

int countMixes(KFile* file)
{
    return file && file->mixes ? countNamedMixes(file->mixes) : 0;
}

char** listMixNames(KFile* file, int* count)
{
    if (count)
        *count = 0;
    if (!file || !file->mixes)
        return nullptr;
    KMixManager* manager = file->mixes;
    char** names = newNameArray(countNamedMixes(manager));
    if (!names)
        return nullptr;
    int n = 0;
    // The strings are the mixes' own name pointers, not copies. Only the array is new, and the
    // names live as long as their mixes. The default mix, when there is one, always comes first.
    if (manager->defaultMix)
        names[n++] = manager->defaultMix->name;
    GHashTableIter it;
    gpointer key, value;
    g_hash_table_iter_init(&it, manager->mixes);
    while (g_hash_table_iter_next(&it, &key, &value))
        if (value != manager->defaultMix)
            names[n++] = static_cast<KMix*>(value)->name;
    // The others by name, so that the order does not hang on the table's
    // history (descriptions are written in this order).
    const int first = manager->defaultMix ? 1 : 0;
    // For example, a default mix "Live" with others "b" and "A" gives Live, A, b, because strcmp
    // orders by byte value and ASCII uppercase letters come before lowercase ones.
    std::sort(names + first, names + n,
              [](const char* a, const char* b) { return strcmp(a, b) < 0; });
    if (count)
        *count = n;
    return names;
}

int currentTrackCount(KFile* file)
{
    return file && file->mixes ? file->mixes->current->trackCount : 0;
}

char** currentTrackNames(KFile* file, int* count)
{
    if (count)
        *count = 0;
    if (!file || !file->mixes)
        return nullptr;
    KMix* current = file->mixes->current;
    char** names = newNameArray(current->trackCount);
    if (!names)
        return nullptr;
    int n = 0;
    // Entries whose track has no element are skipped, so the count can be lower than trackCount.
    // As in listMixNames, the names are the elements' own strings, not copies.
    for (GSList* t = current->tracks; t; t = t->next)
        if (const char* name = trackName(static_cast<KTrackChunk*>(t->data)))
            names[n++] = const_cast<char*>(name);
    if (count)
        *count = n;
    return names;
}

int currentHasTrack(KFile* file, const char* name)
{
    return file && file->mixes ? mixHasTrack(file->mixes->current, name) : 0;
}

int addTrackToCurrent(KFile* file, const char* name)
{
    // QLX_ERR_PARAM covers both an unknown name and an element that is not a track.
    KTrackChunk* track = trackChunkOf(getElt(file, name));
    if (!track)
        return QLX_ERR_PARAM;
    return addToCurrent(file->mixes, track);
}

int removeTrackFromCurrent(KFile* file, const char* name)
{
    if (!file || !file->mixes || !name)
        return QLX_ERR_PARAM;
    // Bad arguments give QLX_ERR_PARAM, while a name that does not lead to a track gives
    // QLX_ERR_NOT_FOUND.
    KTrackChunk* track = trackChunkOf(getElt(file, name));
    if (!track)
        return QLX_ERR_NOT_FOUND;
    return removeFromCurrent(file->mixes, track);
}

int addTracksToCurrent(KFile* file, GSList* tracks)
{
    if (!file || !file->mixes)
        return QLX_ERR_PARAM;
    // Stops at the first failure and returns its code. Tracks added before that failure stay in
    // the current mix.
    for (GSList* t = tracks; t; t = t->next) {
        int result = addToCurrent(file->mixes, static_cast<KTrackChunk*>(t->data));
        if (result != QLX_OK)
            return result;
    }
    return QLX_OK;
}

void clearCurrentMix(KFile* file)
{
    if (file && file->mixes)
        clearMix(file->mixes->current);
}

int mixHasTrackByName(KFile* file, const char* track, const char* mix)
{
    // The track name comes before the mix name in the argument order, unlike the function's name
    // suggests.
    return file ? mixHasTrack(getNamedMix(file->mixes, mix), track) : 0;
}

namespace {
int selectAndApply(KFile* file, KMix* mix)
{
    // Levels are applied only once the selection has succeeded, and the first error code is
    // returned unchanged.
    int result = applySelection(file, mix, 1);
    if (result != QLX_OK)
        return result;
    return applyMixLevels(file, mix);
}
} // namespace

int selectMix(KFile* file, const char* name)
{
    // Returns -1 both for null arguments and for an unknown mix name. Otherwise it returns the
    // code from selectAndApply.
    if (!file || !name)
        return -1;
    KMix* mix = getNamedMix(file->mixes, name);
    if (!mix)
        return -1;
    return selectAndApply(file, mix);
}

int applyDefaultMix(KFile* file)
{
    if (!file)
        return -1;
    KMix* mix = getDefaultMix(file->mixes);
    // Having no default mix is not an error: 0 is returned and nothing changes.
    // resolveMixTrackNames treats only a negative result as a failure.
    if (!mix)
        return 0;
    return selectAndApply(file, mix);
}

int insertMix(KFile* file, KMix* mix, int kind)
{
    if (!file || !file->mixes || !mix)
        return QLX_ERR_PARAM;
    int result = addNamedMix(file->mixes, mix);
    // If setDefaultMix fails, the mix stays in the table as an ordinary named mix, and that error
    // is returned.
    if (result == QLX_OK && kind == QLX_MIX_DEFAULT)
        result = setDefaultMix(file->mixes, mix->name);
    return result;
}

int setDefaultMixByName(KFile* file, const char* name)
{
    return file ? setDefaultMix(file->mixes, name) : QLX_ERR_PARAM;
}

int removeMix(KFile* file, const char* name)
{
    return file ? removeNamedMix(file->mixes, name) : QLX_ERR_PARAM;
}

int renameMixes(KFile* file, const char* oldName, const char* newName)
{
    return file ? renameNamedMix(file->mixes, oldName, newName) : QLX_ERR_PARAM;
}

int saveCurrentMix(KFile* file, const char* name)
{
    if (!file || !file->mixes || !name || !*name)
        return -1;
    // The name is written into descriptions, so text that isDescSafeText rejects is refused before
    // anything changes.
    if (!isDescSafeText(name))
        return QLX_ERR_TEXT;
    KMixManager* manager = file->mixes;
    KMix* replaced = getNamedMix(manager, name);
    // Whether the replaced mix was the default must be read now, before removeNamedMix drops it,
    // so that the new copy can take its place as the default.
    bool wasDefault = replaced && replaced == manager->defaultMix;
    KMix* current = getCurrentMix(file);
    // When there is no current mix, an empty mix is saved instead.
    KMix* copy = current ? copyMix(current) : newMix();
    if (!copy)
        return -1;
    if (copy->trackCount > 0)
        for (int i = 0; i < file->eltCount; ++i) {
            KElt* elt = file->eltArray[i];
            if (elt && elt->status > 0 && (elt->kind == QLX_ELT_TRACK || elt->visible == 1) &&
                elt->level)
                setMixEltLevel(copy, elt->name, elt->level->gain);
        }
    if (setMixName(copy, name) != 1) {
        freeMix(copy);
        return -1;
    }
    // The old mix of the same name is removed only after the copy exists and has been named, so
    // any failure above leaves the old mix in place.
    if (replaced)
        removeNamedMix(manager, name);
    if (insertMix(file, copy, wasDefault ? QLX_MIX_DEFAULT : QLX_MIX_NAMED) != QLX_OK)
        return -12;
    // setOrigin receives the saved name only after the insertion has succeeded.
    setOrigin(manager, name);
    return QLX_OK;
}

int setMixTracksFromCurrent(KFile* file, const char* name)
{
    KMix* mix = file ? getNamedMix(file->mixes, name) : nullptr;
    if (!mix)
        return 0;
    // The mix gets a copy of the current list's nodes, but the track pointers themselves are
    // shared with the current mix, not duplicated. forgetMixIndex runs before the old list is
    // freed.
    forgetMixIndex(mix);
    g_slist_free(mix->tracks);
    mix->tracks = g_slist_copy(file->mixes->current->tracks);
    mix->trackCount = file->mixes->current->trackCount;
    return 1;
}

namespace {
// Inserts the mix as an ordinary named mix, or frees it and gives
// emptyCode when it selects nothing.
int insertSelection(KFile* file, KMix* mix, int emptyCode)
{
    // Ownership of the mix passes to this function. It is freed on an empty selection and on a
    // failed insert, so callers never free it afterwards.
    if (mix->trackCount == 0) {
        freeMix(mix);
        return emptyCode;
    }
    int result = insertMix(file, mix, QLX_MIX_NAMED);
    if (result != QLX_OK)
        freeMix(mix);
    return result;
}

KMix* allTracksMix(KFile* file, const char* name)
{
    KMix* mix = newMixNamed(name);
    if (!mix)
        return nullptr;
    forEachElt(file, [mix](KElt* elt) {
        // Every element that has a track chunk is added, in the order forEachElt visits them;
        // other elements are skipped.
        if (KTrackChunk* track = trackChunkOf(elt))
            addTrackToMix(mix, track);
        return true;
    });
    return mix;
}
} // namespace

int createDefaultSelection(KFile* file)
{
    if (!file)
        return QLX_ERR_PARAM;
    // Unlike the other selection builders, this one does not check the element count first. An
    // empty document therefore ends in QLX_ERR_HASH from insertSelection.
    KMix* mix = allTracksMix(file, "Default Selection");
    return mix ? insertSelection(file, mix, QLX_ERR_HASH) : QLX_ERR_MEMORY;
}

int createAllTracksSelection(KFile* file, const char* name)
{
    if (!file || !name)
        return QLX_ERR_PARAM;
    // A document with no elements gives QLX_ERR_NOT_FOUND, while elements without any track give
    // QLX_ERR_ORGANIZATION from insertSelection.
    if (countElts(file) == 0)
        return QLX_ERR_NOT_FOUND;
    KMix* mix = allTracksMix(file, name);
    return mix ? insertSelection(file, mix, QLX_ERR_ORGANIZATION) : QLX_ERR_MEMORY;
}

int createFirstSonsSelection(KFile* file, const char* name)
{
    if (!file || !name)
        return QLX_ERR_PARAM;
    if (countElts(file) == 0)
        return QLX_ERR_NOT_FOUND;
    KMix* mix = newMixNamed(name);
    if (!mix)
        return QLX_ERR_MEMORY;
    for (int i = 0; i < file->eltCount; ++i) {
        KElt* elt = file->eltArray[i];
        if (!elt || elt->kind != QLX_ELT_CONST || elt->visible != 1)
            continue;
        // For each visible constraint, the walk follows first sons downwards. A first son that is
        // a track is taken and ends the walk. A visible son becomes the next element, and a son
        // without a constraint chunk stops the walk at the next constChunkOf. For example, a
        // visible C whose first son is a visible constraint D, whose own first son is track T,
        // adds T. The 4096 limit ends the walk if the sons form a cycle.
        for (int depth = 0; elt && depth < 4096; ++depth) {
            KConstChunk* chunk = constChunkOf(elt);
            if (!chunk || !chunk->sons)
                break;
            auto* son = static_cast<KElt*>(chunk->sons->data);
            if (KTrackChunk* track = trackChunkOf(son)) {
                addTrackToMix(mix, track);
                break;
            }
            elt = son && son->visible == 1 ? son : nullptr;
        }
    }
    return insertSelection(file, mix, QLX_ERR_ORGANIZATION);
}

char* newSelectionName(KFile* file)
{
    if (!file)
        return nullptr;
    char name[64];
    // Counting starts just after file->selectionCounter and goes up until no mix has the name; the
    // counter itself is not changed. For example, a counter of 2 tries the prefix with 3, then
    // with 4 if that name exists. The returned copy belongs to the caller.
    for (int n = file->selectionCounter + 1;; ++n) {
        snprintf(name, sizeof name, "%s%d", QLX_SELECTION_PREFIX, n);
        if (!getNamedMix(file->mixes, name))
            return qlx_strdup(name);
    }
}

KEqualization* getMixEqualizerByName(KFile* file, const char* name)
{
    return file ? getMixEqualizer(getNamedMix(file->mixes, name)) : nullptr;
}

int setMixEqualizerByName(KFile* file, const char* name, KEqualization* eq)
{
    KMix* mix = file ? getNamedMix(file->mixes, name) : nullptr;
    // Returns 1 only when the mix exists and setMixEqualizer gives QLX_OK, and 0 otherwise.
    return mix && setMixEqualizer(mix, eq) == QLX_OK ? 1 : 0;
}

// --- Names read from descriptions -----------------------------------------

namespace {
// The mix's tracks list holds qlx_malloc names: each becomes the document's
// track of that name (other names are dropped) and the names are freed.
void bindTrackNames(KFile* file, KMix* mix)
{
    GSList* tracks = nullptr;
    int count = 0;
    for (GSList* t = mix->tracks; t; t = t->next) {
        auto* name = static_cast<char*>(t->data);
        KTrackChunk* track = trackChunkOf(getElt(file, name));
        // Prepending and then reversing keeps the first-seen order, and a track already in the
        // list is not added twice. For example, names a, x, a, where x is not a track, give the
        // list [a] and a trackCount of 1.
        if (track && !g_slist_find(tracks, track)) {
            tracks = g_slist_prepend(tracks, track);
            ++count;
        }
        qlx_free(name);
    }
    forgetMixIndex(mix);
    g_slist_free(mix->tracks);
    mix->tracks = g_slist_reverse(tracks);
    // trackCount is rebuilt from the kept entries only, so it matches the new list.
    mix->trackCount = count;
}
} // namespace

int resolveMixTrackNames(KFile* file)
{
    if (!file || !file->mixes)
        return QLX_ERR_PARAM;
    int processed = 0;
    GHashTableIter it;
    gpointer key, value;
    g_hash_table_iter_init(&it, file->mixes->mixes);
    // Every mix in the table is bound. A second run would read track pointers as name strings, so
    // this runs only while the lists still hold names.
    while (g_hash_table_iter_next(&it, &key, &value)) {
        bindTrackNames(file, static_cast<KMix*>(value));
        ++processed;
    }
    // A mismatch between the number of mixes walked and countNamedMixes is reported as corruption,
    // before any default mix is applied.
    if (processed != countNamedMixes(file->mixes))
        return QLX_ERR_MIX_CORRUPTED;
    // Once the names are bound, the default mix, if any, is selected and its levels applied. A
    // negative result becomes QLX_ERR_MIXMANAGER.
    return applyDefaultMix(file) < 0 ? QLX_ERR_MIXMANAGER : QLX_OK;
}

int resolveMixFileTrackNames(KFile* file, GSList* mixNames)
{
    if (!file || !file->mixes)
        return QLX_ERR_PARAM;
    int processed = 0;
    // Only the listed mixes are bound, in list order. An unknown name stops with QLX_ERR_NOT_FOUND
    // and leaves the earlier mixes bound. Unlike resolveMixTrackNames, no mix is applied here.
    for (GSList* n = mixNames; n; n = n->next) {
        KMix* mix = getNamedMix(file->mixes, static_cast<char*>(n->data));
        if (!mix)
            return QLX_ERR_NOT_FOUND;
        bindTrackNames(file, mix);
        ++processed;
    }
    return processed == static_cast<int>(g_slist_length(mixNames)) ? QLX_OK : QLX_ERR_MIX_CORRUPTED;
}
