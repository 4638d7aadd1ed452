/*
 * Manages the constraints of a KFile: groups, implications and equivalences. createConstFromDesc
 * builds one constraint per description entry and parks its son names in a pending record until
 * they are linked. removeSon and regroup keep sons, counts and group bounds consistent as the
 * graph changes. changeStatus, resetStatus and setStatusFromCurrentMix move the play status up
 * through fathers, using each constraint chunk's playingCount of playing sons. The remaining
 * functions answer tree queries over visible elements and rule listings over hidden ones, mostly
 * through namesByNumber with a predicate or by walking eltArray in order.
 */
#include "KConstraints.h"
#include "KEltWalk.h"

#include "KErrors.h"
#include "KFile.h"
#include "KMemory.h"
#include "KMix.h"

#include <cstdio>
#include <cstring>

namespace {

// Prefix of the hash key of a pending son record; the record itself carries the constraint's plain
// name.
const char* const PENDING_PREFIX = "tmp_";

// Allocates the {min, max} pair used as a group's params; returns null when allocation fails, so
// callers test it before use.
int* newBounds(int min, int max)
{
    int* bounds = static_cast<int*>(qlx_malloc(2 * sizeof(int)));
    if (bounds) {
        bounds[0] = min;
        bounds[1] = max;
    }
    return bounds;
}

// Exclusions have no chunk kind of their own: they are hidden groups (visible 0) whose bounds are
// exactly {0, 1}.
bool isExclusion(KElt* elt)
{
    KConstChunk* chunk = constChunkOf(elt);
    if (!chunk || chunk->kind != QLX_CONST_GRP || elt->visible != 0 || !chunk->params)
        return false;
    int* bounds = static_cast<int*>(chunk->params);
    return bounds[0] == 0 && bounds[1] == 1;
}

// Makes a pending record that keeps a constraint's son names until the
// whole description has been read.
int createPendingRecord(KFile* file, const char* name, GSList* sonNames)
{
    // Room for prefix, name and terminator; e.g. name "drums" needs 4 + 5 + 1 = 10 bytes for
    // "tmp_drums".
    size_t keyLength = strlen(PENDING_PREFIX) + strlen(name) + 1;
    char* key = static_cast<char*>(qlx_malloc(keyLength));
    if (!key)
        return QLX_ERR_MEMORY;
    snprintf(key, keyLength, "%s%s", PENDING_PREFIX, name);
    int result = createConst(file, QLX_ELT_TMP, key, nullptr);
    if (result != QLX_OK) {
        qlx_free(key);
        return result;
    }
    // The record is known under its key but carries the constraint's name;
    // the key string lives in its comment field.
    KElt* pending = getElt(file, key);
    // Steal takes the entry out without freeing key or element, so the record can go back in under
    // another key string; the key buffer is freed separately below.
    g_hash_table_steal(file->elts, key);
    char* ownName = qlx_strdup(name);
    if (!ownName) {
        // On failure the record returns under its original name, which is still the key text, so
        // lookups by key keep working.
        g_hash_table_insert(file->elts, pending->name, pending);
        qlx_free(key);
        return QLX_ERR_MEMORY;
    }
    qlx_free(pending->comment);
    // The element's own "tmp_" + name string becomes the hash key, so updateElt can remove the
    // record through comment while getElt on pending->name reaches the real constraint.
    pending->comment = pending->name;
    pending->name = ownName;
    g_hash_table_insert(file->elts, pending->comment, pending);
    qlx_free(key);
    // Until linking, sons holds the name strings themselves, not KElt pointers; linkPendingSons
    // reads them as char*.
    static_cast<KConstChunk*>(pending->chunk)->sons = sonNames;
    return QLX_OK;
}

// Status toggle shared by changeStatus and the mix selection.
GSList* toggle(GSList* changed, KElt* elt, int depthBudget)
{
    // The name is listed before the budget check, so an element reached with budget zero is listed
    // without its status changing.
    changed = g_slist_append(changed, elt->name);
    if (depthBudget <= 0)
        return changed;
    // Any status below 1 (unset or off) counts as not playing and turns on; anything else turns
    // off.
    bool rising = elt->status < 1;
    elt->status = rising ? QLX_STATUS_ON : QLX_STATUS_OFF;
    for (GSList* f = elt->fathers; f; f = f->next) {
        auto* father = static_cast<KElt*>(f->data);
        auto* chunk = father ? static_cast<KConstChunk*>(father->chunk) : nullptr;
        if (!chunk)
            continue;
        // A father changes only at the edge of its playing-son count: reaching 1 means its first
        // son started, reaching 0 its last stopped. With two playing sons, stopping one leaves 1
        // and the father stays on; stopping the second reaches 0 and the father is toggled off in
        // turn.
        chunk->playingCount += rising ? 1 : -1;
        if (chunk->playingCount == (rising ? 1 : 0))
            changed = toggle(changed, father, depthBudget - 1);
    }
    return changed;
}

} // namespace

// Kind words compare exactly, so "GRP" without its blank is rejected. On every -1 path implyName
// and sonNames are freed; on success sonNames passes to the pending record and implyName becomes
// the params of an implication or equivalence.
int createConstFromDesc(KFile* file, const char* name, const char* kindWord, char* implyName,
                        GSList* sonNames, const char* visibleWord, int min, int max)
{
    if (!file || !name || !kindWord) {
        qlx_free(implyName);
        g_slist_free_full(sonNames, qlx_free);
        return -1;
    }
    int kind;
    void* params;
    // An "IMPL" with no implying name is stored as a group instead.
    bool group = strcmp(kindWord, "GRP ") == 0 || (strcmp(kindWord, "IMPL") == 0 && !implyName);
    if (group) {
        kind = QLX_CONST_GRP;
        int sons = static_cast<int>(g_slist_length(sonNames));
        // -1 selects the widest bound; e.g. three sons with min -1 and max -1 give {0, 3}, and min
        // 1 with max -1 gives {1, 3}.
        params = newBounds(min == -1 ? 0 : min, max == -1 ? sons : max);
        qlx_free(implyName);
        implyName = nullptr;
    } else if (strcmp(kindWord, "IMPL") == 0) {
        kind = QLX_CONST_IMPL;
        params = implyName;
    } else if (strcmp(kindWord, "EQUIV") == 0) {
        kind = QLX_CONST_EQUIV;
        params = implyName;
    } else {
        qlx_free(implyName);
        g_slist_free_full(sonNames, qlx_free);
        return -1;
    }
    // For a group a null params means newBounds failed; for the other kinds params is implyName,
    // so freeing params below releases whichever buffer was prepared.
    int result = (group && !params) ? QLX_ERR_MEMORY : createConst(file, kind, name, params);
    if (result != QLX_OK) {
        qlx_free(params);
        g_slist_free_full(sonNames, qlx_free);
        return -1;
    }
    // Hiding happens before the pending record exists, so only the constraint itself is hidden.
    if (visibleWord && (visibleWord[0] == 'N' || visibleWord[0] == 'n'))
        hideElt(file, name);
    // If the record can't be made, the constraint is deleted again rather than left with no way to
    // receive its sons.
    if (createPendingRecord(file, name, sonNames) != QLX_OK) {
        g_slist_free_full(sonNames, qlx_free);
        deleteElt(file, name);
        return -1;
    }
    return QLX_OK;
}

// Sons are matched by element name; only the first match is unlinked.
int removeSon(KConstChunk* chunk, const char* son)
{
    if (!chunk || !son)
        return -1;
    GSList* link = chunk->sons;
    while (link && strcmp(static_cast<KElt*>(link->data)->name, son) != 0)
        link = link->next;
    if (!link)
        return QLX_OK;
    auto* sonElt = static_cast<KElt*>(link->data);
    chunk->sons = g_slist_delete_link(chunk->sons, link);
    chunk->sonCount--;
    // playingCount drops only for a playing son and never below zero.
    if (sonElt->status > 0 && chunk->playingCount > 0)
        chunk->playingCount--;
    if (chunk->kind == QLX_CONST_GRP) {
        int* bounds = static_cast<int*>(chunk->params);
        if (bounds) {
            // Both bounds are clamped to the new son count; e.g. {2, 3} with three sons becomes
            // {2, 2} after one leaves.
            bounds[0] = bounds[0] < chunk->sonCount ? bounds[0] : chunk->sonCount;
            bounds[1] = bounds[1] < chunk->sonCount ? bounds[1] : chunk->sonCount;
        }
        return QLX_OK;
    }
    if (chunk->kind == QLX_CONST_IMPL) {
        // An implication's params is the implying element's name; when that element leaves, the
        // rest becomes an unconstrained group {0, sonCount}. If newBounds fails, the implication
        // stays as it was.
        if (chunk->params && strcmp(static_cast<char*>(chunk->params), son) == 0) {
            int* bounds = newBounds(0, chunk->sonCount);
            if (bounds) {
                qlx_free(chunk->params);
                chunk->params = bounds;
                chunk->kind = QLX_CONST_GRP;
            }
        }
        return QLX_OK;
    }
    // Kinds other than group and implication, QLX_CONST_EQUIV included, reach this line after the
    // son was already unlinked and counted down.
    kError(" !!! Error removeSon : unknown constraint type !!!\n");
    return -1;
}

int regroup(KFile* file, const char* name)
{
    if (!file || !name)
        return -1;
    KElt* elt = getElt(file, name);
    if (!elt)
        return -2;
    if (elt->kind != QLX_ELT_CONST)
        return 0;
    auto* chunk = static_cast<KConstChunk*>(elt->chunk);
    if (!chunk)
        return -3;
    if (chunk->kind != QLX_CONST_GRP)
        return 0;
    auto* bounds = static_cast<int*>(chunk->params);
    if (!bounds)
        return -4;
    // The count is taken from the list rather than trusted, then the bounds are clamped as in
    // removeSon.
    chunk->sonCount = static_cast<int>(g_slist_length(chunk->sons));
    if (chunk->sonCount < bounds[0])
        bounds[0] = chunk->sonCount;
    // Besides clamping, an empty max with sons present is raised to 1; e.g. {0, 0} with two sons
    // becomes {0, 1}.
    if (chunk->sonCount < bounds[1])
        bounds[1] = chunk->sonCount;
    else if (bounds[1] == 0 && chunk->sonCount > 0)
        bounds[1] = 1;
    return QLX_OK;
}

GSList* changeStatus(GSList* changed, KElt* elt)
{
    if (!elt)
        return changed;
    // A damaged graph with a cycle must not recurse without end.
    return toggle(changed, elt, 4096);
}

void changeStatusWalk(gpointer name, gpointer file)
{
    KElt* elt = getElt(static_cast<KFile*>(file), static_cast<const char*>(name));
    // Only the list cells are freed; the names in it are the elements' own strings.
    g_slist_free(changeStatus(nullptr, elt));
    kError("!!! WARNING : the new function void changeStatus (gpointer, gpointer) is called !!!\n");
}

void resetStatus(KFile* file)
{
    if (!file || !file->elts)
        return;
    GHashTableIter it;
    gpointer key, value;
    g_hash_table_iter_init(&it, file->elts);
    while (g_hash_table_iter_next(&it, &key, &value)) {
        auto* elt = static_cast<KElt*>(value);
        // Pending records in the table are reset too, and every constraint's count is zeroed so
        // the next propagation starts from nothing.
        elt->status = QLX_STATUS_UNSET;
        if (KConstChunk* chunk = constChunkOf(elt))
            chunk->playingCount = 0;
    }
}

namespace {
// A track of the selection plays; each father gaining its first playing son
// plays too, and so on upwards.
void markPlayingUp(KElt* elt, int depthBudget)
{
    // Climbing stops after 4096 levels, the same budget changeStatus uses.
    if (depthBudget <= 0)
        return;
    for (GSList* f = elt->fathers; f; f = f->next) {
        auto* father = static_cast<KElt*>(f->data);
        auto* chunk = father ? static_cast<KConstChunk*>(father->chunk) : nullptr;
        // A father counts every playing son, but only the first one sets status 1 and climbs
        // further, so a father shared by many tracks is climbed once.
        if (chunk && ++chunk->playingCount == 1) {
            father->status = 1;
            markPlayingUp(father, depthBudget - 1);
        }
    }
}
} // namespace

int setStatusFromCurrentMix(KFile* file)
{
    KMix* current = file && file->mixes ? file->mixes->current : nullptr;
    if (!current)
        return -1;
    // The whole list is checked before resetStatus, so a bad entry returns -1 with the old
    // statuses untouched.
    for (GSList* t = current->tracks; t; t = t->next)
        if (!t->data)
            return -1;
    resetStatus(file);
    for (GSList* t = current->tracks; t; t = t->next) {
        // A track entry without an element is skipped, not treated as an error.
        KElt* track = static_cast<KTrackChunk*>(t->data)->elt;
        if (!track)
            continue;
        track->status = QLX_STATUS_ON;
        markPlayingUp(track, 4096);
    }
    return QLX_OK;
}

int getEltStatus(KFile* file, const char* name)
{
    KElt* elt = getElt(file, name);
    // A missing name gives 0 and can't be told apart from an element whose status is 0.
    return elt ? elt->status : 0;
}

int isPlaying(KFile* file, const char* name)
{
    KElt* elt = getElt(file, name);
    return elt && elt->status > 0 ? 1 : 0;
}

char** getImplicationsFrom(KFile* file, const char* name, int* count)
{
    // count is zeroed first, so a null name leaves callers with 0.
    if (count)
        *count = 0;
    if (!name)
        return nullptr;
    // A match lists the implication itself, not its implying element.
    return namesByNumber(file, count, [name](KElt* elt) {
        KConstChunk* chunk = constChunkOf(elt);
        return chunk && chunk->kind == QLX_CONST_IMPL && chunk->params &&
               strcmp(static_cast<char*>(chunk->params), name) == 0;
    });
}

int countSubConsts(KFile* file, const char* name)
{
    if (!file || !name)
        return -1;
    KElt* elt = getElt(file, name);
    if (!elt || elt->kind != QLX_ELT_CONST)
        return -2;
    auto* chunk = static_cast<KConstChunk*>(elt->chunk);
    if (!chunk)
        return -3;
    int count = 0;
    for (GSList* s = chunk->sons; s; s = s->next)
        if (static_cast<KElt*>(s->data)->kind == QLX_ELT_CONST)
            ++count;
    return count;
}

const char* getFirstPlayingSonNotIn(KFile* file, const char* name, const char* const* names,
                                    int count)
{
    // A missing name and a non-constraint both give null.
    KConstChunk* chunk = constChunkOf(getElt(file, name));
    if (!chunk)
        return nullptr;
    for (GSList* s = chunk->sons; s; s = s->next) {
        auto* son = static_cast<KElt*>(s->data);
        if (son->status <= 0)
            continue;
        bool listed = false;
        // Linear search over names; a null entry never matches, and neither does anything when
        // names itself is null.
        for (int i = 0; i < count && !listed; ++i)
            listed = names && names[i] && strcmp(names[i], son->name) == 0;
        if (!listed)
            return son->name;
    }
    return nullptr;
}

char** getEltsAtDepth(KFile* file, int depth, int* count)
{
    return namesByNumber(file, count, [file, depth](KElt* elt) {
        // getEltDepth is compared with depth + 1, so depth 0 asks for elements whose getEltDepth
        // is 1; only visible elements count.
        return elt->visible == 1 && getEltDepth(file, elt->name) == depth + 1;
    });
}

int getMaxDepth(KFile* file)
{
    int deepest = 0;
    // A null file or an empty array gives 0.
    for (int i = 0; file && i < file->eltCount; ++i)
        if (KElt* elt = file->eltArray[i]) {
            int depth = getEltDepth(file, elt->name);
            deepest = depth > deepest ? depth : deepest;
        }
    return deepest;
}

char** getEltPath(KFile* file, const char* name, int* count)
{
    if (count)
        *count = 0;
    KElt* elt = getElt(file, name);
    if (!elt)
        return nullptr;
    int depth = getEltDepth(file, name);
    char** path = newNameArray(depth);
    if (!path)
        return nullptr;
    // Filled from the end while climbing visible fathers: with depth 3 the element goes in slot 2,
    // its visible father in slot 1 and the next one up in slot 0. The entries point at the
    // elements' own names.
    int i = depth;
    for (KElt* e = elt; e && i > 0; e = getVisibleFather(e))
        path[--i] = e->name;
    if (count)
        *count = depth;
    return path;
}

int isTopRow(KFile* file, KElt* elt, const char* excluded)
{
    if (!file || !elt || elt->visible != 1 || getVisibleFather(elt))
        return 0;
    if (excluded && isAncestorOf(file, excluded, elt->name))
        return 0;
    return 1;
}

KElt* getTopRow(KFile* file, int index, const char* excluded)
{
    int row = 0;
    for (int i = 0; file && i < file->eltCount; ++i)
        if (KElt* elt = file->eltArray[i]; elt && isTopRow(file, elt, excluded) && row++ == index)
            return elt;
    return nullptr;
}

int getTopRowIndex(KFile* file, KElt* elt, const char* excluded)
{
    if (!isTopRow(file, elt, excluded))
        return -1;
    int row = 0;
    // file is non-null here because isTopRow already returned 1; the index is the number of top
    // rows before the element.
    for (int i = 0; i < file->eltCount; ++i) {
        KElt* e = file->eltArray[i];
        if (e == elt)
            return row;
        if (e && isTopRow(file, e, excluded))
            ++row;
    }
    return -1;
}

int countTopRows(KFile* file, const char* excluded)
{
    int rows = 0;
    for (int i = 0; file && i < file->eltCount; ++i)
        if (KElt* elt = file->eltArray[i]; elt && isTopRow(file, elt, excluded))
            ++rows;
    return rows;
}

int getRowInParent(KFile* file, KElt* elt, const char* excluded)
{
    if (!file || !elt)
        return -1;
    KElt* father = getVisibleFather(elt);
    if (!father)
        return getTopRowIndex(file, elt, excluded);
    auto* chunk = static_cast<KConstChunk*>(father->chunk);
    // Index among all of the father's sons, hidden ones included, since g_slist_index counts every
    // link; -1 when the element isn't listed.
    return chunk ? g_slist_index(chunk->sons, elt) : -1;
}

char** getRulesOfKind(KFile* file, int* count, int selector)
{
    if (count)
        *count = 0;
    // Exclusions are found through isExclusion, not through a chunk kind.
    if (selector != QLX_CONST_IMPL && selector != QLX_CONST_EXCLU)
        return nullptr;
    int n = 0;
    char** names = namesByNumber(file, &n, [selector](KElt* elt) {
        if (selector == QLX_CONST_EXCLU)
            return isExclusion(elt);
        KConstChunk* chunk = constChunkOf(elt);
        return chunk && chunk->kind == QLX_CONST_IMPL;
    });
    // An empty result gives null rather than an empty array, with count left at 0.
    if (!names || n == 0) {
        qlx_free(names);
        return nullptr;
    }
    if (count)
        *count = n;
    return names;
}

namespace {
bool visibleConst(KElt* elt)
{
    return elt->kind == QLX_ELT_CONST && elt->visible == 1;
}
bool hiddenConst(KElt* elt)
{
    // A hidden constraint is only counted when it has a chunk.
    return elt->kind == QLX_ELT_CONST && elt->visible == 0 && elt->chunk;
}
} // namespace

int countVisibleConsts(KFile* file)
{
    int n = 0;
    // The full name array is built only to get its count and is freed at once.
    qlx_free(namesByNumber(file, &n, visibleConst));
    return n;
}

char** getVisibleConstNames(KFile* file, int* count)
{
    return namesByNumber(file, count, visibleConst);
}

int countHiddenConsts(KFile* file)
{
    int n = 0;
    qlx_free(namesByNumber(file, &n, hiddenConst));
    return n;
}

char** getHiddenConstNames(KFile* file, int* count)
{
    return namesByNumber(file, count, hiddenConst);
}

int countVisibleGroups(KFile* file)
{
    // A null file gives -1 here, while the other counters pass it on to namesByNumber.
    if (!file)
        return -1;
    int n = 0;
    qlx_free(namesByNumber(file, &n, [](KElt* elt) {
        KConstChunk* chunk = constChunkOf(elt);
        return elt->visible == 1 && chunk && chunk->kind == QLX_CONST_GRP;
    }));
    return n;
}

int countVisibleSons(KElt* elt)
{
    KConstChunk* chunk = constChunkOf(elt);
    int n = 0;
    // Only visible sons count; getVisibleSon uses the same filter, so its index ranges over 0 to
    // this count minus 1.
    for (GSList* s = chunk ? chunk->sons : nullptr; s; s = s->next)
        if (static_cast<KElt*>(s->data)->visible == 1)
            ++n;
    return n;
}

KElt* getVisibleSon(KElt* elt, int index)
{
    KConstChunk* chunk = constChunkOf(elt);
    int n = 0;
    for (GSList* s = chunk ? chunk->sons : nullptr; s; s = s->next) {
        auto* son = static_cast<KElt*>(s->data);
        if (son->visible == 1 && n++ == index)
            return son;
    }
    return nullptr;
}

int cleanRules(KFile* file)
{
    if (!file)
        return QLX_OK;
    for (int i = 0; i < file->eltCount; ++i) {
        KElt* rule = file->eltArray[i];
        // A null entry stops the whole pass with -2; detaches already made stay done.
        if (!rule)
            return -2;
        KConstChunk* chunk = constChunkOf(rule);
        // Only hidden constraints, the rules, are cleaned; the structure tree is left as it is.
        if (!chunk || rule->visible != 0)
            continue;
        // Names are gathered first because detachSon changes chunk->sons, the list this loop
        // walks.
        GSList* leaving = nullptr;
        for (GSList* s = chunk->sons; s; s = s->next) {
            auto* son = static_cast<KElt*>(s->data);
            if (son->kind == QLX_ELT_TRACK && !getVisibleFather(son))
                leaving = g_slist_prepend(leaving, son->name);
        }
        for (GSList* l = leaving; l; l = l->next)
            if (detachSon(file, rule->name, static_cast<char*>(l->data)) != QLX_OK) {
                g_slist_free(leaving);
                return -3;
            }
        g_slist_free(leaving);
    }
    return QLX_OK;
}
