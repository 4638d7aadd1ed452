/*
 * Creates and frees the document record, keeps its free song information, and answers structural
 * queries over the element registry and the father/son graph. Queries in registry order walk the
 * hash table through forEachElt. Number-order queries read eltArray, whose slots may be null. The
 * graph walks keep a set of visited elements, so an element reached by several paths, or through a
 * cycle, is handled once. Returned name arrays borrow the elements' own strings.
 */
#include "KFile.h"
#include "KEltWalk.h"

#include "KEqualization.h"
#include "KErrors.h"
#include "KLevel.h"
#include "KMemory.h"
#include "KMix.h"
#include "KStreamFormat.h"
#include "KXmlObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace {
constexpr double ENGINE_VERSION = 2.0;
constexpr double DEFAULT_OUTPUT_RATE = 44100.0;
} // namespace

double getEngineVersion()
{
    return ENGINE_VERSION;
}

int checkVersion(double version)
{
    if (std::floor(version) > ENGINE_VERSION)
        return -1;
    return version <= ENGINE_VERSION ? 1 : 0;
}

KFile* newKFile(const char* name, double version)
{
    if (checkVersion(version) == -1)
        return nullptr;
    auto* file = static_cast<KFile*>(qlx_malloc(sizeof(KFile)));
    if (!file)
        return nullptr;
    file->name = name ? qlx_strdup(name) : nullptr;
    // The table frees both key and value with qlx_free whenever an entry is removed or the table
    // is destroyed. setSongInfo and removeSongInfo rely on this.
    file->songInfo = g_hash_table_new_full(g_str_hash, g_str_equal, qlx_free, qlx_free);
    file->mixes = newMixManager();
    file->format = newStreamFormat();
    // This table has no destroy functions: its keys are the elements' own name strings and its
    // values the elements, which clearElts frees.
    file->elts = g_hash_table_new(g_str_hash, g_str_equal);
    if ((name && !file->name) || !file->mixes || !file->format) {
        freeKFile(file);
        return nullptr;
    }
    file->format->rate = DEFAULT_OUTPUT_RATE;
    file->version = version;
    file->exportFlag = 1;
    file->masterLevel = 1.0;
    file->masterPan = 0.0;
    return file;
}

int freeKFile(KFile* file)
{
    if (!file)
        return QLX_OK;
    if (file->songInfo)
        g_hash_table_destroy(file->songInfo);
    // Elements are freed while the registry still exists, and only then is the table itself
    // destroyed.
    clearElts(file);
    if (file->elts)
        g_hash_table_destroy(file->elts);
    qlx_free(file->name);
    qlx_free(file->fileKey);
    freeMixManager(file->mixes);
    freeStreamFormat(&file->format);
    qlx_free(file);
    return QLX_OK;
}

KElt* getElt(KFile* file, const char* name)
{
    if (!file || !file->elts || !name)
        return nullptr;
    return static_cast<KElt*>(g_hash_table_lookup(file->elts, name));
}

KTrackChunk* newTrackChunk(int date, const double* position, unsigned int size)
{
    auto* chunk = static_cast<KTrackChunk*>(qlx_malloc(sizeof(KTrackChunk)));
    if (!chunk)
        return nullptr;
    chunk->position = static_cast<double*>(qlx_malloc(3 * sizeof(double)));
    if (!chunk->position) {
        qlx_free(chunk);
        return nullptr;
    }
    if (position)
        memcpy(chunk->position, position, 3 * sizeof(double));
    chunk->stream = -1;
    chunk->date = date;
    chunk->size = size;
    return chunk;
}

void freeTrackChunk(KTrackChunk* chunk)
{
    if (!chunk)
        return;
    qlx_free(chunk->position);
    freeStreamFormat(&chunk->format);
    qlx_free(chunk->audioPath);
    freeEqualization(&chunk->equalizer);
    qlx_free(chunk);
}

void setEltColor(KElt* elt, int color)
{
    if (elt)
        elt->color = color;
}

void setEltPan(KElt* elt, double pan)
{
    // The pan is clamped to the range, for example 1.4 becomes 1.0 and -3.0 becomes -1.0.
    if (elt)
        elt->pan = pan < -1.0 ? -1.0 : (pan > 1.0 ? 1.0 : pan);
}

void showElt(KFile* file, const char* name)
{
    if (KElt* elt = getElt(file, name))
        elt->visible = 1;
}

void hideElt(KFile* file, const char* name)
{
    if (KElt* elt = getElt(file, name))
        elt->visible = 0;
}

void hideEltTree(KElt* elt)
{
    if (!elt)
        return;
    // Each element once, however many paths lead to it.
    GHashTable* seen = g_hash_table_new(g_direct_hash, g_direct_equal);
    GPtrArray* todo = g_ptr_array_new();
    g_ptr_array_add(todo, elt);
    while (todo->len > 0) {
        auto* next = static_cast<KElt*>(g_ptr_array_remove_index_fast(todo, todo->len - 1));
        if (!g_hash_table_add(seen, next))
            continue;
        next->visible = 0;
        if (KConstChunk* chunk = constChunkOf(next))
            for (GSList* s = chunk->sons; s; s = s->next)
                g_ptr_array_add(todo, s->data);
    }
    g_ptr_array_free(todo, TRUE);
    g_hash_table_destroy(seen);
}

int setEltComment(KFile* file, const char* name, const char* text)
{
    if (!file || !name)
        return QLX_ERR_PARAM;
    KElt* elt = getElt(file, name);
    if (!elt)
        return QLX_ERR_NOT_FOUND;
    // The text is checked and copied before the old comment is freed, so a refused text or a
    // failed copy leaves the old comment in place. A null text clears the comment.
    if (text && !isDescSafeText(text))
        return QLX_ERR_TEXT;
    char* copy = nullptr;
    if (text && !(copy = qlx_strdup(text)))
        return QLX_ERR_MEMORY;
    qlx_free(elt->comment);
    elt->comment = copy;
    return QLX_OK;
}

// --- Song information -----------------------------------------------------

int setSongInfo(KFile* file, const char* key, const char* value)
{
    if (!file || !file->songInfo || !key || !value)
        return -1;
    if (!isDescSafeHeader(key) || !isDescSafeText(value))
        return QLX_ERR_TEXT;
    char* valueCopy = qlx_strdup(value);
    if (!valueCopy)
        return -1;
    gpointer oldKey, oldValue;
    if (g_hash_table_lookup_extended(file->songInfo, key, &oldKey, &oldValue)) {
        // The entry keeps its key string; only the value is replaced.
        g_hash_table_steal(file->songInfo, key);
        qlx_free(oldValue);
        g_hash_table_insert(file->songInfo, oldKey, valueCopy);
        return QLX_OK;
    }
    char* keyCopy = qlx_strdup(key);
    if (!keyCopy) {
        qlx_free(valueCopy);
        return -1;
    }
    g_hash_table_insert(file->songInfo, keyCopy, valueCopy);
    return QLX_OK;
}

int removeSongInfo(KFile* file, const char* key)
{
    if (!file || !file->songInfo || !key)
        return -3;
    // Removal runs the table's destroy functions, freeing both the key and the value strings.
    return g_hash_table_remove(file->songInfo, key) ? QLX_OK : -3;
}

int clearSongInfo(KFile* file)
{
    if (file && file->songInfo)
        g_hash_table_remove_all(file->songInfo);
    return QLX_OK;
}

const char* getSongInfo(KFile* file, const char* key)
{
    if (!file || !file->songInfo || !key)
        return nullptr;
    return static_cast<const char*>(g_hash_table_lookup(file->songInfo, key));
}

char** getSongInfoList(KFile* file, int* count)
{
    // The count is cleared first so a caller sees 0 on every early null return.
    if (count)
        *count = 0;
    if (!file || !file->songInfo)
        return nullptr;
    int pairs = static_cast<int>(g_hash_table_size(file->songInfo));
    char** list = newNameArray(2 * pairs);
    if (!list)
        return nullptr;
    GHashTableIter it;
    gpointer key, value;
    int i = 0;
    g_hash_table_iter_init(&it, file->songInfo);
    std::vector<std::pair<char*, char*>> sorted;
    while (g_hash_table_iter_next(&it, &key, &value))
        sorted.emplace_back(static_cast<char*>(key), static_cast<char*>(value));
    // By key: the order must not hang on the table's history.
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return strcmp(a.first, b.first) < 0; });
    for (const auto& [k, v] : sorted) {
        list[i++] = k;
        list[i++] = v;
    }
    if (count)
        *count = i;
    return list;
}

double getSongLengthSeconds(KFile* file)
{
    return file ? file->lengthSeconds : 0.0;
}

// --- Structure queries ----------------------------------------------------

int getEltDepth(KFile* file, const char* name)
{
    KElt* elt = getElt(file, name);
    if (!elt)
        return 0;
    int depth = 1;
    // Guards against a cycle in a damaged graph.
    for (KElt* f = getVisibleFather(elt); f && depth <= file->eltCount + 1; f = getVisibleFather(f))
        ++depth;
    return depth;
}

namespace {
// Whether target is met going up all fathers from `from`; each element is
// visited once, however many paths lead to it.
bool reachesUp(KElt* from, KElt* target)
{
    GHashTable* seen = g_hash_table_new(g_direct_hash, g_direct_equal);
    GPtrArray* todo = g_ptr_array_new();
    g_ptr_array_add(todo, from);
    bool found = false;
    while (!found && todo->len > 0) {
        auto* elt = static_cast<KElt*>(g_ptr_array_remove_index_fast(todo, todo->len - 1));
        if (elt == target)
            found = true;
        else if (g_hash_table_add(seen, elt))
            for (GSList* f = elt->fathers; f; f = f->next)
                if (f->data)
                    g_ptr_array_add(todo, f->data);
    }
    g_ptr_array_free(todo, TRUE);
    g_hash_table_destroy(seen);
    return found;
}
} // namespace

int isAncestorOf(KFile* file, const char* a, const char* b)
{
    KElt* ancestor = getElt(file, a);
    KElt* elt = getElt(file, b);
    if (!ancestor || !elt)
        return 0;
    return reachesUp(elt, ancestor) ? 1 : 0;
}

int isFatherOf(KFile* file, const char* a, const char* b)
{
    KElt* father = getElt(file, a);
    KElt* elt = getElt(file, b);
    // An element is never reported as its own father, even if it appears in its own father list.
    if (!father || !elt || father == elt)
        return 0;
    return g_slist_find(elt->fathers, father) ? 1 : 0;
}

const char* getVisibleFatherName(KFile* file, const char* name)
{
    KElt* father = getVisibleFather(getElt(file, name));
    return father ? father->name : nullptr;
}

int isRootElt(KFile* file, const char* name)
{
    if (!file || !name)
        return -1;
    KElt* elt = getElt(file, name);
    if (!elt)
        return -2;
    // An element counts as a root when it has no visible father, even if it has hidden ones.
    return getVisibleFather(elt) ? 0 : 1;
}

// --- Counts and name lists ------------------------------------------------

namespace {
// The walk callback returns true to go on; false stops the walk, as getEltNameAt shows.
template <typename Keep>
int countIf(KFile* file, Keep keep)
{
    int count = 0;
    forEachElt(file, [&](KElt* elt) {
        if (keep(elt))
            ++count;
        return true;
    });
    return count;
}

template <typename Keep>
char** namesIf(KFile* file, int count, Keep keep)
{
    char** names = newNameArray(count);
    if (!names)
        return nullptr;
    int i = 0;
    forEachElt(file, [&](KElt* elt) {
        // The bound on i keeps extra matches from writing past the count entries the array was
        // made for.
        if (keep(elt) && i < count)
            names[i++] = elt->name;
        return true;
    });
    return names;
}

bool isTrack(KElt* elt)
{
    return elt->kind == QLX_ELT_TRACK;
}
bool isConst(KElt* elt)
{
    return elt->kind == QLX_ELT_CONST;
}
} // namespace

int countConsts(KFile* file)
{
    // Tracks and constraints are all numbered: the element array is the
    // quickest walk over them.
    int n = 0;
    for (int i = 0; file && i < file->eltCount; ++i)
        n += file->eltArray[i] && isConst(file->eltArray[i]);
    return n;
}

int countTracks(KFile* file)
{
    int n = 0;
    for (int i = 0; file && i < file->eltCount; ++i)
        n += file->eltArray[i] && isTrack(file->eltArray[i]);
    return n;
}

int countLinkedTracks(KFile* file)
{
    return countIf(file, [](KElt* elt) { return isTrack(elt) && elt->fathers; });
}

int countPlaying(KFile* file)
{
    return countIf(file, [](KElt* elt) { return elt->status > 0; });
}

int countElts(KFile* file)
{
    return file && file->elts ? static_cast<int>(g_hash_table_size(file->elts)) : 0;
}

char** getTrackNames(KFile* file)
{
    if (!file)
        return nullptr;
    return namesIf(file, countTracks(file), isTrack);
}

char** getNonTrackNames(KFile* file)
{
    if (!file)
        return nullptr;
    // The registry count includes pending records that have no number, so this list can hold names
    // that eltArray lacks.
    return namesIf(file, countElts(file) - countTracks(file), [](KElt* e) { return !isTrack(e); });
}

char** getTreeEltNames(KFile* file, int* count)
{
    return namesByNumber(file, count,
                         [](KElt* elt) { return isTrack(elt) || (isConst(elt) && elt->visible == 1); });
}

char** getFatherNames(KFile* file, const char* name, int* count)
{
    if (count)
        *count = 0;
    KElt* elt = getElt(file, name);
    if (!elt || !elt->fathers)
        return nullptr;
    int n = static_cast<int>(g_slist_length(elt->fathers));
    char** names = newNameArray(n);
    if (!names)
        return nullptr;
    int i = 0;
    for (GSList* f = elt->fathers; f; f = f->next)
        names[i++] = f->data ? static_cast<KElt*>(f->data)->name : nullptr;
    if (count)
        *count = n;
    return names;
}

const char* getEltNameByNum(KFile* file, int number)
{
    if (!file || !file->eltArray || number < 0 || number >= file->eltCount)
        return nullptr;
    KElt* elt = file->eltArray[number];
    return elt ? elt->name : nullptr;
}

const char* getEltNameAt(KFile* file, int index)
{
    const char* found = nullptr;
    int i = 0;
    forEachElt(file, [&](KElt* elt) {
        // i advances for every element, so a negative or too large index never matches and gives
        // null.
        if (i++ == index) {
            found = elt->name;
            return false;
        }
        return true;
    });
    return found;
}

const char* getTrackNameAt(KFile* file, int index)
{
    const char* found = nullptr;
    int i = 0;
    forEachElt(file, [&](KElt* elt) {
        // Because of the short circuit, i advances only on tracks: index 0 is the first track in
        // registry order, whatever comes before it.
        if (isTrack(elt) && i++ == index) {
            found = elt->name;
            return false;
        }
        return true;
    });
    return found;
}

// --- Constraint queries ---------------------------------------------------

char** getConstMembers(KFile* file, const char* name, int* count)
{
    if (count)
        *count = 0;
    KConstChunk* chunk = constChunkOf(getElt(file, name));
    if (!chunk)
        return nullptr;
    int sons = static_cast<int>(g_slist_length(chunk->sons));
    // An implication lists its implying element's name, kept in params, after its sons. For
    // example, two sons give three names.
    bool implication = chunk->kind == QLX_CONST_IMPL && chunk->params;
    char** names = newNameArray(sons + (implication ? 1 : 0));
    if (!names)
        return nullptr;
    int i = 0;
    for (GSList* s = chunk->sons; s; s = s->next)
        names[i++] = static_cast<KElt*>(s->data)->name;
    if (implication)
        names[i++] = static_cast<char*>(chunk->params);
    if (count)
        *count = i;
    return names;
}

int getConstMemberCount(KFile* file, const char* name)
{
    KConstChunk* chunk = constChunkOf(getElt(file, name));
    if (!chunk)
        return -1;
    // Every implication adds one to sonCount, whether or not params is set.
    return chunk->sonCount + (chunk->kind == QLX_CONST_IMPL ? 1 : 0);
}

int getConstPlayingCount(KFile* file, const char* name)
{
    KConstChunk* chunk = constChunkOf(getElt(file, name));
    return chunk ? chunk->playingCount : -1;
}

int* getGroupParams(KFile* file, const char* name)
{
    KConstChunk* chunk = constChunkOf(getElt(file, name));
    // The returned array belongs to the constraint chunk and must not be freed by the caller.
    return chunk && chunk->kind == QLX_CONST_GRP ? static_cast<int*>(chunk->params) : nullptr;
}

const char* getImplyFrom(KFile* file, const char* name)
{
    KConstChunk* chunk = constChunkOf(getElt(file, name));
    return chunk && chunk->kind == QLX_CONST_IMPL ? static_cast<const char*>(chunk->params)
                                                  : nullptr;
}
