/*
 * Keeps mix records: a singly linked list of selected track chunks with its count, a table of
 * stored gains by element name, a master level and pan, and an optional equaliser. A name lookup
 * of the tracks is built lazily by ensureIndex and trusted only while the list head and count
 * match what it recorded. addTrackToMix and removeTrackFromMixByName keep it in step, and any
 * other change to the list goes through forgetMixIndex.
 */
#include "KMix.h"

#include "KConstraints.h"
#include "KElt.h"
#include "KEqualization.h"
#include "KEltWalk.h"
#include "KErrors.h"
#include "KFile.h"
#include "KLevel.h"
#include "KMemory.h"
#include "KXmlObject.h"

#include <cstdio>
#include <cstring>

namespace {

// Both keys and values are released with qlx_free, so every entry must be a qlx_malloc key and a
// qlx_malloc double, as setMixEltLevel makes them.
GHashTable* newLevelTable()
{
    // Keys are copies: a mix outlives renamings and can be copied between
    // documents.
    return g_hash_table_new_full(g_str_hash, g_str_equal, qlx_free, qlx_free);
}

const char* trackName(const KTrackChunk* track)
{
    return track && track->elt ? track->elt->name : nullptr;
}

GSList* scanTrack(const KMix* mix, const char* name)
{
    for (GSList* t = mix->tracks; t; t = t->next) {
        const char* n = trackName(static_cast<KTrackChunk*>(t->data));
        if (n && strcmp(n, name) == 0)
            return t;
    }
    return nullptr;
}

bool indexHolds(const KMix* mix)
{
    return mix->index && mix->indexHead == mix->tracks && mix->indexCount == mix->trackCount;
}

// Builds the lookup when it no longer matches the list; false when memory
// runs out (the caller then scans).
bool ensureIndex(KMix* mix)
{
    if (indexHolds(mix))
        return true;
    forgetMixIndex(mix);
    // Keys are owned copies; values are the chunks the list shares and are not freed with the
    // table. Under a repeated name the later link wins.
    mix->index = g_hash_table_new_full(g_str_hash, g_str_equal, qlx_free, nullptr);
    GSList* last = nullptr;
    for (GSList* t = mix->tracks; t; t = t->next) {
        last = t;
        const char* n = trackName(static_cast<KTrackChunk*>(t->data));
        if (!n)
            continue;
        char* key = qlx_strdup(n);
        // A partial index is dropped entirely, so indexHolds stays false and callers fall back to
        // scanning.
        if (!key) {
            forgetMixIndex(mix);
            return false;
        }
        g_hash_table_replace(mix->index, key, t->data);
    }
    mix->indexHead = mix->tracks;
    // The tail is the last link walked, nameless or not, so appending can link after it.
    mix->indexTail = last;
    mix->indexCount = mix->trackCount;
    return true;
}

// Whether a track of that name is in the mix, in constant time.
bool holdsTrack(const KMix* mix, const char* name)
{
    // Building the lookup writes only the index fields, never the tracks or levels.
    auto* self = const_cast<KMix*>(mix);
    if (!ensureIndex(self))
        return scanTrack(mix, name) != nullptr;
    auto* track = static_cast<KTrackChunk*>(g_hash_table_lookup(self->index, name));
    return track != nullptr;
}

} // namespace

KMix* newMix()
{
    auto* mix = static_cast<KMix*>(qlx_malloc(sizeof(KMix)));
    if (!mix)
        return nullptr;
    mix->levels = newLevelTable();
    mix->masterLevel = 1.0;
    mix->masterPan = 0.0;
    return mix;
}

KMix* newMixNamed(const char* name)
{
    KMix* mix = newMix();
    // A null name leaves the mix unnamed; a name setMixName rejects frees the new mix and yields
    // null.
    if (mix && name && setMixName(mix, name) != 1) {
        freeMix(mix);
        return nullptr;
    }
    return mix;
}

KMix* copyMix(const KMix* source)
{
    if (!source)
        return nullptr;
    KMix* mix = newMixNamed(source->name);
    if (!mix)
        return nullptr;
    // The copy shares the source's chunks but not its links; its index starts empty and is built
    // on first lookup.
    mix->tracks = g_slist_copy(source->tracks);
    mix->trackCount = source->trackCount;
    mix->masterLevel = source->masterLevel;
    mix->masterPan = source->masterPan;
    if (source->equalizer && !(mix->equalizer = dupEqualization(source->equalizer))) {
        freeMix(mix);
        return nullptr;
    }
    GHashTableIter it;
    gpointer key, value;
    g_hash_table_iter_init(&it, source->levels);
    while (g_hash_table_iter_next(&it, &key, &value))
        if (setMixEltLevel(mix, static_cast<char*>(key), *static_cast<double*>(value)) != QLX_OK) {
            freeMix(mix);
            return nullptr;
        }
    return mix;
}

void clearMix(KMix* mix)
{
    if (!mix)
        return;
    // The index goes first because it points into the list freed next; the emptied levels table
    // stays for reuse.
    forgetMixIndex(mix);
    g_slist_free(mix->tracks);
    mix->tracks = nullptr;
    mix->trackCount = 0;
    g_hash_table_remove_all(mix->levels);
    freeEqualization(&mix->equalizer);
}

void forgetMixIndex(KMix* mix)
{
    if (!mix)
        return;
    if (mix->index)
        g_hash_table_destroy(mix->index);
    mix->index = nullptr;
    mix->indexHead = nullptr;
    mix->indexTail = nullptr;
    mix->indexCount = 0;
}

void freeMix(KMix* mix)
{
    if (!mix)
        return;
    clearMix(mix);
    g_hash_table_destroy(mix->levels);
    qlx_free(mix->name);
    qlx_free(mix);
}

int setMixName(KMix* mix, const char* name)
{
    if (!mix || !name || !isDescSafeText(name))
        return 0;
    char* copy = qlx_strdup(name);
    if (!copy)
        return 0;
    qlx_free(mix->name);
    mix->name = copy;
    return 1;
}

int addTrackToMix(KMix* mix, KTrackChunk* track)
{
    const char* name = trackName(track);
    if (!mix || !name)
        return QLX_ERR_PARAM;
    // A track already present by name counts as success and leaves its stored level unchanged.
    if (holdsTrack(mix, name))
        return QLX_OK;
    // holdsTrack has just built the index unless memory ran out; then, or when the key copy fails,
    // the slower path drops the index.
    char* key = indexHolds(mix) ? qlx_strdup(name) : nullptr;
    if (key) {
        // Appended after the known last link, and entered in the lookup.
        GSList* link = g_slist_alloc();
        // Linking after the recorded tail makes the append constant time, where g_slist_append
        // walks the list. indexCount is set one ahead because trackCount rises below.
        link->data = track;
        if (mix->indexTail)
            mix->indexTail->next = link;
        else
            mix->tracks = link;
        mix->indexTail = link;
        mix->indexHead = mix->tracks;
        mix->indexCount = mix->trackCount + 1;
        g_hash_table_replace(mix->index, key, track);
    } else {
        forgetMixIndex(mix);
        mix->tracks = g_slist_append(mix->tracks, track);
    }
    mix->trackCount++;
    // The stored gain is the element level's default gain, or 1.0 without a level; this store's
    // result is the call's result, though the track is already listed.
    return setMixEltLevel(mix, name, track->elt->level ? track->elt->level->defaultGain : 1.0);
}

int removeTrackFromMixByName(KMix* mix, const char* name)
{
    if (!mix || !name)
        return QLX_ERR_PARAM;
    if (!holdsTrack(mix, name))
        return QLX_ERR_NOT_FOUND;
    // Recorded before unlinking, since unlinking changes the head and count that indexHolds
    // compares.
    const bool indexed = indexHolds(mix);
    GSList* previous = nullptr;
    GSList* link = mix->tracks;
    // The previous link is tracked because the list is singly linked and the match is cut out by
    // hand.
    for (; link; previous = link, link = link->next) {
        const char* n = trackName(static_cast<KTrackChunk*>(link->data));
        if (n && strcmp(n, name) == 0)
            break;
    }
    if (!link)
        return QLX_ERR_NOT_FOUND;
    g_hash_table_remove(mix->levels, name);
    if (previous)
        previous->next = link->next;
    else
        mix->tracks = link->next;
    mix->trackCount--;
    if (indexed) {
        g_hash_table_remove(mix->index, name);
        // Removing the last link moves the tail back to its predecessor, or to null when the list
        // empties.
        if (mix->indexTail == link)
            mix->indexTail = previous;
        mix->indexHead = mix->tracks;
        mix->indexCount = mix->trackCount;
    }
    g_slist_free_1(link);
    return QLX_OK;
}

int removeTrackFromMix(KMix* mix, KTrackChunk* track)
{
    return removeTrackFromMixByName(mix, trackName(track));
}

int mixHasTrack(const KMix* mix, const char* name)
{
    return mix && name && holdsTrack(mix, name) ? 1 : 0;
}

int indexOfTrackInMix(const KMix* mix, const char* name)
{
    if (!mix || !name)
        return -1;
    GSList* link = scanTrack(mix, name);
    return link ? g_slist_position(mix->tracks, link) : -1;
}

int setMixEltLevel(KMix* mix, const char* name, double gain)
{
    if (!mix || !name)
        return QLX_ERR_PARAM;
    // Both blocks are made before touching the table; g_hash_table_replace then frees any earlier
    // key and value through the table's free functions.
    auto* value = static_cast<double*>(qlx_malloc(sizeof(double)));
    char* key = qlx_strdup(name);
    if (!value || !key) {
        qlx_free(value);
        qlx_free(key);
        return QLX_ERR_MEMORY;
    }
    *value = gain;
    g_hash_table_replace(mix->levels, key, value);
    return QLX_OK;
}

double getMixEltLevel(const KMix* mix, const char* name)
{
    if (!mix || !name)
        return -1.0;
    auto* value = static_cast<double*>(g_hash_table_lookup(mix->levels, name));
    return value ? *value : -1.0;
}

void storeLevelChain(KMix* mix, KElt* elt)
{
    // Walks up through visible fathers for at most 4096 steps, storing each element's current gain
    // rather than its default; elements without a level are skipped and failed stores ignored.
    for (int budget = 4096; elt && budget > 0; --budget, elt = getVisibleFather(elt))
        if (elt->level)
            setMixEltLevel(mix, elt->name, elt->level->gain);
}

int refreshMixLevels(KMix* mix)
{
    if (!mix)
        return QLX_ERR_PARAM;
    g_hash_table_remove_all(mix->levels);
    for (GSList* t = mix->tracks; t; t = t->next)
        if (auto* track = static_cast<KTrackChunk*>(t->data))
            storeLevelChain(mix, track->elt);
    return QLX_OK;
}

int removeEltFromMix(KMix* mix, KElt* elt)
{
    if (!mix || !elt)
        return QLX_ERR_PARAM;
    if (elt->kind == QLX_ELT_TRACK) {
        // The track's outcome is ignored, so QLX_OK comes back even when it was not in the mix.
        removeTrackFromMixByName(mix, elt->name);
        return QLX_OK;
    }
    // Recursion stops at an element without a stored level, so its sons keep theirs.
    if (!g_hash_table_remove(mix->levels, elt->name))
        return QLX_OK;
    if (KConstChunk* chunk = constChunkOf(elt))
        for (GSList* s = chunk->sons; s; s = s->next)
            removeEltFromMix(mix, static_cast<KElt*>(s->data));
    return QLX_OK;
}

int renameInMix(KMix* mix, const char* oldName, const char* newName)
{
    if (!mix || !oldName || !newName)
        return QLX_ERR_PARAM;
    // Dropped unconditionally because a renamed track leaves a stale key in the index.
    forgetMixIndex(mix); // a track may have been renamed
    auto* value = static_cast<double*>(g_hash_table_lookup(mix->levels, oldName));
    if (!value)
        return QLX_OK;
    double gain = *value;
    // The new entry is stored before the old one goes, so a memory failure keeps the gain under
    // the old name.
    int result = setMixEltLevel(mix, newName, gain);
    if (result == QLX_OK)
        g_hash_table_remove(mix->levels, oldName);
    return result;
}

int checkMixTracks(const KMix* mix)
{
    if (!mix)
        return -1;
    if (!mix->tracks)
        return -2;
    for (GSList* t = mix->tracks; t; t = t->next)
        if (!t->data)
            return 0;
    return 1;
}

int setMixEltLevels(KMix* mix, const char* const* names, const double* gains, int count)
{
    if (!mix || !names || !gains || count < 1)
        return QLX_ERR_PARAM;
    for (int i = 0; i < count; ++i) {
        int result = setMixEltLevel(mix, names[i], gains[i]);
        if (result != QLX_OK)
            return result;
    }
    return QLX_OK;
}

int setMixEqualizer(KMix* mix, KEqualization* eq)
{
    if (!mix)
        return QLX_ERR_PARAM;
    if (!eq) {
        freeEqualization(&mix->equalizer);
        return QLX_OK;
    }
    if (mix->equalizer)
        return copyEqualization(mix->equalizer, eq) ? QLX_OK : QLX_ERR_MEMORY;
    mix->equalizer = dupEqualization(eq);
    return mix->equalizer ? QLX_OK : QLX_ERR_MEMORY;
}

KEqualization* getMixEqualizer(KMix* mix)
{
    return mix ? mix->equalizer : nullptr;
}
