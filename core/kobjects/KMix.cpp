#include "KMix.h"

#include "KElt.h"
#include "KErrors.h"
#include "KFile.h"
#include "KLevel.h"
#include "KMemory.h"

#include <cstring>

namespace {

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

GSList* findTrack(const KMix* mix, const char* name)
{
    for (GSList* t = mix->tracks; t; t = t->next) {
        const char* n = trackName(static_cast<KTrackChunk*>(t->data));
        if (n && strcmp(n, name) == 0)
            return t;
    }
    return nullptr;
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
    mix->tracks = g_slist_copy(source->tracks);
    mix->trackCount = source->trackCount;
    mix->masterLevel = source->masterLevel;
    mix->masterPan = source->masterPan;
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
    g_slist_free(mix->tracks);
    mix->tracks = nullptr;
    mix->trackCount = 0;
    g_hash_table_remove_all(mix->levels);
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
    if (!mix || !name)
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
    if (findTrack(mix, name))
        return QLX_OK;
    mix->tracks = g_slist_append(mix->tracks, track);
    mix->trackCount++;
    return setMixEltLevel(mix, name, track->elt->level ? track->elt->level->defaultGain : 1.0);
}

int removeTrackFromMixByName(KMix* mix, const char* name)
{
    if (!mix || !name)
        return QLX_ERR_PARAM;
    GSList* link = findTrack(mix, name);
    if (!link)
        return QLX_ERR_NOT_FOUND;
    g_hash_table_remove(mix->levels, name);
    mix->tracks = g_slist_delete_link(mix->tracks, link);
    mix->trackCount--;
    return QLX_OK;
}

int removeTrackFromMix(KMix* mix, KTrackChunk* track)
{
    return removeTrackFromMixByName(mix, trackName(track));
}

int mixHasTrack(const KMix* mix, const char* name)
{
    return mix && name && findTrack(mix, name) ? 1 : 0;
}

int indexOfTrackInMix(const KMix* mix, const char* name)
{
    if (!mix || !name)
        return -1;
    GSList* link = findTrack(mix, name);
    return link ? g_slist_position(mix->tracks, link) : -1;
}

int setMixEltLevel(KMix* mix, const char* name, double gain)
{
    if (!mix || !name)
        return QLX_ERR_PARAM;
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
        removeTrackFromMixByName(mix, elt->name);
        return QLX_OK;
    }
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
    auto* value = static_cast<double*>(g_hash_table_lookup(mix->levels, oldName));
    if (!value)
        return QLX_OK;
    double gain = *value;
    int result = setMixEltLevel(mix, newName, gain);
    if (result == QLX_OK)
        g_hash_table_remove(mix->levels, oldName);
    return result;
}

// --- Manager --------------------------------------------------------------

KMixManager* newMixManager()
{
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
        KTrackChunk* track = trackChunkOf(getElt(target, trackName(static_cast<KTrackChunk*>(t->data))));
        if (track) {
            tracks = g_slist_prepend(tracks, track);
            ++count;
        }
    }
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
    g_hash_table_steal(manager->mixes, mix->name);
    if (manager->defaultMix == mix) {
        manager->defaultMix = nullptr;
        GHashTableIter it;
        gpointer key, value;
        g_hash_table_iter_init(&it, manager->mixes);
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
        if (result != QLX_OK)
            return result;
    }
    return renameInMix(manager->current, oldName, newName);
}

// --- Document level -------------------------------------------------------

KMix* getCurrentMix(KFile* file)
{
    if (!file || !file->mixes)
        return nullptr;
    refreshMixLevels(file->mixes->current);
    return file->mixes->current;
}

int removeTrackFromMixes(KFile* file, const char* name)
{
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
