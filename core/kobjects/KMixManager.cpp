/*
 * Keeps a document's mixes: named mixes in a table keyed by each mix's own name string, a
 * separately owned current selection, a pointer to the default among the named mixes, and an owned
 * copy of the name the selection last came from. The table neither copies nor frees keys, so a
 * named mix leaves it before its name changes or is freed. Hand edits clear the origin and reset
 * the master, while applySelection matches the selection to a mix and takes its origin.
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

#include <cstdio>
#include <cstring>

namespace {
const char* trackName(const KTrackChunk* track)
{
    return track && track->elt ? track->elt->name : nullptr;
}
} // namespace

// --- Manager --------------------------------------------------------------

KMixManager* newMixManager()
{
    // The zero-filled block leaves defaultMix and origin null, which freeMixManager relies on when
    // the current mix cannot be made.
    auto* manager = static_cast<KMixManager*>(qlx_malloc(sizeof(KMixManager)));
    if (!manager)
        return nullptr;
    manager->mixes = g_hash_table_new(g_str_hash, g_str_equal);
    manager->current = newMixNamed(QLX_CURRENT_MIX_NAME);
    if (!manager->current) {
        freeMixManager(manager);
        return nullptr;
    }
    return manager;
}

void freeMixManager(KMixManager* manager)
{
    if (!manager)
        return;
    // The table frees nothing itself, so each mix is freed by hand; its name, the table key, goes
    // with it.
    GHashTableIter it;
    gpointer key, value;
    g_hash_table_iter_init(&it, manager->mixes);
    while (g_hash_table_iter_next(&it, &key, &value))
        freeMix(static_cast<KMix*>(value));
    g_hash_table_destroy(manager->mixes);
    freeMix(manager->current);
    qlx_free(manager->origin);
    qlx_free(manager);
}

namespace {
// The mix's tracks re-pointed to the target document's tracks of the same names.
void repointTracks(KMix* mix, KFile* target)
{
    GSList* tracks = nullptr;
    int count = 0;
    for (GSList* t = mix->tracks; t; t = t->next) {
        // Tracks are matched by name in the target and names it lacks are dropped; prepending and
        // reversing once keeps the order in linear time.
        KTrackChunk* track = trackChunkOf(getElt(target, trackName(static_cast<KTrackChunk*>(t->data))));
        if (track) {
            tracks = g_slist_prepend(tracks, track);
            ++count;
        }
    }
    forgetMixIndex(mix);
    g_slist_free(mix->tracks);
    mix->tracks = g_slist_reverse(tracks);
    mix->trackCount = count;
}
} // namespace

KMixManager* copyMixManager(const KMixManager* source, KFile* target)
{
    if (!source)
        return nullptr;
    auto* manager = static_cast<KMixManager*>(qlx_malloc(sizeof(KMixManager)));
    if (!manager)
        return nullptr;
    manager->mixes = g_hash_table_new(g_str_hash, g_str_equal);
    manager->current = copyMix(source->current);
    manager->origin = source->origin ? qlx_strdup(source->origin) : nullptr;
    // The named mixes are copied only when the current copy and origin succeeded; any failure
    // frees the partial manager, which its zero-filled fields allow.
    bool failed = !manager->current || (source->origin && !manager->origin);
    GHashTableIter it;
    gpointer key, value;
    g_hash_table_iter_init(&it, source->mixes);
    while (!failed && g_hash_table_iter_next(&it, &key, &value)) {
        KMix* copy = copyMix(static_cast<KMix*>(value));
        if (!copy) {
            failed = true;
            break;
        }
        repointTracks(copy, target);
        g_hash_table_insert(manager->mixes, copy->name, copy);
        if (value == source->defaultMix)
            manager->defaultMix = copy;
    }
    if (failed) {
        freeMixManager(manager);
        return nullptr;
    }
    repointTracks(manager->current, target);
    return manager;
}

KMix* getNamedMix(KMixManager* manager, const char* name)
{
    if (!manager || !name)
        return nullptr;
    return static_cast<KMix*>(g_hash_table_lookup(manager->mixes, name));
}

int countNamedMixes(KMixManager* manager)
{
    return manager ? static_cast<int>(g_hash_table_size(manager->mixes)) : QLX_ERR_PARAM;
}

KMix* getDefaultMix(KMixManager* manager)
{
    return manager ? manager->defaultMix : nullptr;
}

int addNamedMix(KMixManager* manager, KMix* mix)
{
    if (!manager || !mix || !mix->name)
        return QLX_ERR_PARAM;
    // The old mix is removed, its name freed, before the new one's name becomes the key. With no
    // default yet, the mix becomes it through setDefaultMix, which then returns QLX_OK.
    if (getNamedMix(manager, mix->name))
        removeNamedMix(manager, mix->name);
    g_hash_table_insert(manager->mixes, mix->name, mix);
    if (!manager->defaultMix)
        return setDefaultMix(manager, mix->name);
    return QLX_OK;
}

int setDefaultMix(KMixManager* manager, const char* name)
{
    if (!manager || !name)
        return QLX_ERR_PARAM;
    KMix* mix = getNamedMix(manager, name);
    if (!mix)
        return -1;
    manager->defaultMix = mix;
    return QLX_OK;
}

int removeNamedMix(KMixManager* manager, const char* name)
{
    if (!manager || !name)
        return QLX_ERR_PARAM;
    KMix* mix = getNamedMix(manager, name);
    if (!mix)
        return QLX_ERR_NOT_FOUND;
    // Stolen so the table frees nothing; the key string is the mix's name, freed with the mix
    // below.
    g_hash_table_steal(manager->mixes, mix->name);
    if (manager->defaultMix == mix) {
        manager->defaultMix = nullptr;
        GHashTableIter it;
        gpointer key, value;
        g_hash_table_iter_init(&it, manager->mixes);
        // A removed default passes to whichever mix the table yields first, or to none when the
        // table is empty.
        if (g_hash_table_iter_next(&it, &key, &value))
            manager->defaultMix = static_cast<KMix*>(value);
    }
    if (manager->origin && strcmp(manager->origin, mix->name) == 0) {
        qlx_free(manager->origin);
        manager->origin = nullptr;
    }
    freeMix(mix);
    return QLX_OK;
}

int renameInAllMixes(KMixManager* manager, const char* oldName, const char* newName)
{
    if (!manager)
        return QLX_OK;
    GHashTableIter it;
    gpointer key, value;
    g_hash_table_iter_init(&it, manager->mixes);
    while (g_hash_table_iter_next(&it, &key, &value)) {
        int result = renameInMix(static_cast<KMix*>(value), oldName, newName);
        // Stops at the first failing mix; the current mix is renamed only when every named mix
        // succeeded.
        if (result != QLX_OK)
            return result;
    }
    return renameInMix(manager->current, oldName, newName);
}

int renameNamedMix(KMixManager* manager, const char* oldName, const char* newName)
{
    if (!manager || !newName || !*newName || getNamedMix(manager, newName))
        return QLX_ERR_PARAM;
    if (!isDescSafeText(newName))
        return QLX_ERR_TEXT;
    KMix* mix = getNamedMix(manager, oldName);
    if (!mix)
        return QLX_ERR_MIX_CORRUPTED;
    bool wasDefault = manager->defaultMix == mix;
    bool wasOrigin = manager->origin && strcmp(manager->origin, mix->name) == 0;
    // The key is the old name string that setMixName frees, so the mix leaves the table first; on
    // failure it goes back under its unchanged name.
    g_hash_table_steal(manager->mixes, mix->name);
    if (setMixName(mix, newName) != 1) {
        g_hash_table_insert(manager->mixes, mix->name, mix);
        return QLX_ERR_MEMORY;
    }
    g_hash_table_insert(manager->mixes, mix->name, mix);
    if (wasDefault)
        manager->defaultMix = mix;
    // setOrigin copies the new name and also reloads the master level and pan from the mix.
    if (wasOrigin)
        setOrigin(manager, mix->name);
    return QLX_OK;
}

void forEachNamedMix(KMixManager* manager, void (*visit)(KMix*, void*), void* data)
{
    if (!manager || !visit)
        return;
    GHashTableIter it;
    gpointer key, value;
    g_hash_table_iter_init(&it, manager->mixes);
    // visit must not add or remove named mixes, as a glib table may not change while iterated.
    while (g_hash_table_iter_next(&it, &key, &value))
        visit(static_cast<KMix*>(value), data);
}

namespace {
// A hand-made change: the selection no longer comes from a named mix.
void markSelectionChanged(KMixManager* manager)
{
    qlx_free(manager->origin);
    manager->origin = nullptr;
    // The master returns to 1.0 and pan 0.0, the values used when no named mix lends its own.
    manager->current->masterPan = 0.0;
    manager->current->masterLevel = 1.0;
}
} // namespace

int addToCurrent(KMixManager* manager, KTrackChunk* track)
{
    if (!manager)
        return QLX_ERR_PARAM;
    int result = addTrackToMix(manager->current, track);
    // addTrackToMix returns QLX_OK also for a track already present, so that too clears the
    // origin; failures leave it.
    if (result == QLX_OK)
        markSelectionChanged(manager);
    return result;
}

int removeFromCurrent(KMixManager* manager, KTrackChunk* track)
{
    if (!manager)
        return QLX_ERR_PARAM;
    int result = removeTrackFromMix(manager->current, track);
    if (result == QLX_OK)
        markSelectionChanged(manager);
    return result;
}

void setOrigin(KMixManager* manager, const char* name)
{
    if (!manager)
        return;
    KMix* mix = getNamedMix(manager, name);
    // An unknown or null name finds no mix, so the origin is cleared and the master falls back to
    // 1.0 and 0.0.
    char* origin = mix ? qlx_strdup(mix->name) : nullptr;
    qlx_free(manager->origin);
    manager->origin = origin;
    manager->current->masterLevel = origin ? mix->masterLevel : 1.0;
    manager->current->masterPan = origin ? mix->masterPan : 0.0;
}

int applySelection(KFile* file, KMix* mix, int toggle)
{
    if (!file || !file->mixes || !mix)
        return QLX_ERR_PARAM;
    KMix* current = file->mixes->current;
    GSList* leaving = nullptr;
    // Leaving tracks are gathered first because removing while walking the current list would free
    // the link being visited.
    for (GSList* t = current->tracks; t; t = t->next)
        if (!mixHasTrack(mix, trackName(static_cast<KTrackChunk*>(t->data))))
            leaving = g_slist_prepend(leaving, t->data);
    for (GSList* t = leaving; t; t = t->next) {
        auto* track = static_cast<KTrackChunk*>(t->data);
        // Removal results are ignored; a track is toggled only when toggle is set, and the list
        // changeStatus returns is freed.
        removeTrackFromMix(current, track);
        if (toggle)
            g_slist_free(changeStatus(nullptr, track->elt));
    }
    g_slist_free(leaving);
    for (GSList* t = mix->tracks; t; t = t->next) {
        auto* track = static_cast<KTrackChunk*>(t->data);
        if (!track || mixHasTrack(current, trackName(track)))
            continue;
        addTrackToMix(current, track);
        if (toggle)
            g_slist_free(changeStatus(nullptr, track->elt));
    }
    setOrigin(file->mixes, mix->name);
    return QLX_OK;
}
