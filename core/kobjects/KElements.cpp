// Creating, linking, renaming, renumbering and deleting elements.
#include "KConstraints.h"
#include "KErrors.h"
#include "KFile.h"
#include "KLevel.h"
#include "KMemory.h"
#include "KMix.h"
#include "KStreamFormat.h"
#include "KXmlObject.h"

#include <cstdio>
#include <cstring>

namespace {

// Appends the element to eltArray under the next number.
int numberElt(KFile* file, KElt* elt)
{
    // Grows the array by one slot before storing, so eltArray keeps exactly eltCount entries. On
    // failure the old array and count stay unchanged.
    KElt** grown = static_cast<KElt**>(
        qlx_grow(file->eltArray, sizeof(KElt*), static_cast<size_t>(file->eltCount) + 1));
    if (!grown)
        return QLX_ERR_MEMORY;
    file->eltArray = grown;
    // Numbers are array positions: with 4 elements the new one gets number 4 and eltCount becomes
    // 5.
    elt->number = file->eltCount;
    file->eltArray[file->eltCount++] = elt;
    return QLX_OK;
}

// A zeroed element with the fields every kind shares.
KElt* newElt(int kind, const char* name)
{
    auto* elt = static_cast<KElt*>(qlx_malloc(sizeof(KElt)));
    if (!elt)
        return nullptr;
    elt->name = qlx_strdup(name);
    elt->level = newLevel();
    // Both the name copy and the level must exist; otherwise whatever was allocated is released
    // and null is returned.
    if (!elt->name || !elt->level) {
        qlx_free(elt->name);
        freeLevel(&elt->level);
        qlx_free(elt);
        return nullptr;
    }
    elt->kind = kind;
    elt->status = QLX_STATUS_UNSET;
    // -1 means not numbered. numberElt later sets it for tracks and constraints, and pending
    // records keep it.
    elt->number = -1;
    elt->visible = 1;
    elt->color = -1;
    return elt;
}

// Frees only the record's own fields. The chunk must already be freed or left with its owner, and
// the fathers list is dropped without updating the fathers.
void freeEltRecord(KElt* elt)
{
    g_slist_free(elt->fathers);
    qlx_free(elt->comment);
    qlx_free(elt->name);
    qlx_free(elt->mixLawData);
    freeLevel(&elt->level);
    qlx_free(elt);
}

bool nameTaken(KFile* file, const char* name)
{
    return g_hash_table_contains(file->elts, name);
}

// Frees a constraint chunk: its group params and implying name, its son
// list, and its place among each son's fathers. -1 for an unknown kind
// (nothing is freed then).
int freeChunkConst(KElt* elt)
{
    auto* chunk = static_cast<KConstChunk*>(elt->chunk);
    if (!chunk)
        return QLX_OK;
    if (chunk->kind < QLX_CONST_GRP || chunk->kind > QLX_CONST_EQUIV) {
        kError("Error freeChunkConst : unknown constraint type (%d)\n", chunk->kind);
        return -1;
    }
    if (isGroupKind(chunk->kind) || chunk->kind == QLX_CONST_IMPL)
        qlx_free(chunk->params);
    for (GSList* s = chunk->sons; s; s = s->next) {
        auto* son = static_cast<KElt*>(s->data);
        // Fathers are matched by name rather than by pointer, and only the first matching link of
        // each son is removed.
        GSList* link = son->fathers;
        while (link && !(link->data && strcmp(static_cast<KElt*>(link->data)->name, elt->name) == 0))
            link = link->next;
        if (link)
            son->fathers = g_slist_delete_link(son->fathers, link);
    }
    g_slist_free(chunk->sons);
    qlx_free(chunk);
    elt->chunk = nullptr;
    return QLX_OK;
}

// Frees a pending record's chunk and the son names it still holds.
void freePendingChunk(KElt* elt)
{
    auto* chunk = static_cast<KConstChunk*>(elt->chunk);
    if (!chunk)
        return;
    // A TMP record's son entries are freed together with the list; for any other record only the
    // list cells are freed.
    if (elt->kind == QLX_ELT_TMP)
        g_slist_free_full(chunk->sons, qlx_free);
    else
        g_slist_free(chunk->sons);
    qlx_free(chunk->params);
    qlx_free(chunk);
    elt->chunk = nullptr;
}

// Frees an element and what it owns without touching any other element.
void discardElt(KElt* elt)
{
    if (elt->kind == QLX_ELT_TMP || elt->kind == QLX_ELT_TMPMIX) {
        freePendingChunk(elt);
    } else if (elt->kind == QLX_ELT_TRACK) {
        freeTrackChunk(static_cast<KTrackChunk*>(elt->chunk));
    } else if (auto* chunk = static_cast<KConstChunk*>(elt->chunk)) {
        if (isGroupKind(chunk->kind) || chunk->kind == QLX_CONST_IMPL)
            qlx_free(chunk->params);
        g_slist_free(chunk->sons);
        qlx_free(chunk);
    }
    elt->chunk = nullptr;
    freeEltRecord(elt);
}

} // namespace

// Frees an element and unlinks it from the graph. -1 when its constraint
// kind is unknown (the element is left untouched then).
int freeElt(KElt* elt)
{
    if (!elt)
        return QLX_OK;
    if (elt->kind == QLX_ELT_TMP || elt->kind == QLX_ELT_TMPMIX) {
        freePendingChunk(elt);
    } else if (elt->kind == QLX_ELT_TRACK) {
        freeTrackChunk(static_cast<KTrackChunk*>(elt->chunk));
        elt->chunk = nullptr;
    } else if (elt->kind == QLX_ELT_CONST) {
        if (freeChunkConst(elt) != QLX_OK)
            return -1;
    }
    // Each father removes this element from its son list by name. TMP records skip this step.
    if (elt->kind != QLX_ELT_TMP)
        for (GSList* f = elt->fathers; f; f = f->next)
            if (f->data)
                removeSon(static_cast<KConstChunk*>(static_cast<KElt*>(f->data)->chunk), elt->name);
    freeEltRecord(elt);
    return QLX_OK;
}

int clearElts(KFile* file)
{
    if (!file)
        return QLX_OK;
    if (file->elts) {
        // Everything goes, so no link needs mending on the way.
        GHashTableIter it;
        gpointer key, value;
        g_hash_table_iter_init(&it, file->elts);
        while (g_hash_table_iter_next(&it, &key, &value))
            discardElt(static_cast<KElt*>(value));
        // Stealing rather than removing keeps any destroy function of the table from running on
        // records that are already freed.
        g_hash_table_steal_all(file->elts);
    }
    qlx_free(file->eltArray);
    file->eltArray = nullptr;
    file->eltCount = 0;
    return QLX_OK;
}

// The chunk passes to the element only on success; on any error it still belongs to the caller.
// The name must be non-null, unused, and accepted by isDescSafeText.
int createTrack(KFile* file, KTrackChunk* chunk, const char* name)
{
    if (!file || !chunk || !name || nameTaken(file, name))
        return QLX_ERR_PARAM;
    if (!isDescSafeText(name))
        return QLX_ERR_TEXT;
    KElt* elt = newElt(QLX_ELT_TRACK, name);
    if (!elt)
        return QLX_ERR_MEMORY;
    elt->chunk = chunk;
    elt->mixLaw = QLX_LAW_TRACK;
    if (numberElt(file, elt) != QLX_OK) {
        freeEltRecord(elt);
        return QLX_ERR_MEMORY;
    }
    chunk->elt = elt;
    // The key is elt->name itself, so that string must leave the table before it is freed or
    // replaced.
    g_hash_table_insert(file->elts, elt->name, elt);
    return QLX_OK;
}

// Returns -1 only when the chunk cannot be created; other failures return createTrack's codes, and
// the chunk is freed then.
int createTrackFromStream(KFile* file, const char* name, int date, const double* position,
                          int size, int stream)
{
    KTrackChunk* chunk = newTrackChunk(date, position, static_cast<unsigned int>(size));
    if (!chunk)
        return -1;
    chunk->stream = stream;
    int result = createTrack(file, chunk, name);
    if (result != QLX_OK)
        freeTrackChunk(chunk);
    return result;
}

// Pending kinds keep their own kind and stay unnumbered. Every other kind becomes a QLX_ELT_CONST
// whose chunk carries the constraint kind. ALL and EXCLU get their own {min, max} array in place
// of params.
int createConst(KFile* file, int kind, const char* name, void* params)
{
    if (!file || !name || nameTaken(file, name))
        return QLX_ERR_PARAM;
    if (!isDescSafeText(name))
        return QLX_ERR_TEXT;
    bool pending = kind == QLX_ELT_TMP || kind == QLX_ELT_TMPMIX;
    auto* chunk = static_cast<KConstChunk*>(qlx_malloc(sizeof(KConstChunk)));
    KElt* elt = chunk ? newElt(pending ? kind : QLX_ELT_CONST, name) : nullptr;
    void* bounds = nullptr;
    if (chunk && (kind == QLX_CONST_ALL || kind == QLX_CONST_EXCLU))
        bounds = qlx_malloc(2 * sizeof(int));
    if (!chunk || !elt || ((kind == QLX_CONST_ALL || kind == QLX_CONST_EXCLU) && !bounds)) {
        qlx_free(bounds);
        if (elt)
            freeEltRecord(elt);
        qlx_free(chunk);
        return QLX_ERR_MEMORY;
    }
    chunk->elt = elt;
    chunk->kind = kind;
    if (bounds) {
        static_cast<int*>(bounds)[0] = 0;
        // ALL starts at {0, 0} and addSon widens both bounds with each son, while EXCLU stays at
        // {0, 1}.
        static_cast<int*>(bounds)[1] = kind == QLX_CONST_EXCLU ? 1 : 0;
        chunk->params = bounds;
    } else {
        chunk->params = params;
    }
    elt->chunk = chunk;
    elt->mixLaw = QLX_LAW_NONE;
    if (!pending && numberElt(file, elt) != QLX_OK) {
        chunk->params = bounds; // the caller's params stay the caller's
        freeChunkConst(elt);
        freeEltRecord(elt);
        return QLX_ERR_MEMORY;
    }
    g_hash_table_insert(file->elts, elt->name, elt);
    return QLX_OK;
}

// Returns -1 when the father is missing, has no chunk, or is a track, and -2 when the son is
// missing. Adding the same son twice lists it and counts it twice.
int addSon(KFile* file, const char* constName, const char* sonName)
{
    KElt* father = getElt(file, constName);
    if (!father || !father->chunk || father->kind == QLX_ELT_TRACK)
        return -1;
    KElt* son = getElt(file, sonName);
    if (!son)
        return -2;
    auto* chunk = static_cast<KConstChunk*>(father->chunk);
    chunk->sons = g_slist_append(chunk->sons, son);
    chunk->sonCount++;
    // The father becomes playing (status 1) when playingCount goes from 0 to 1.
    if (son->status > 0 && ++chunk->playingCount == 1)
        father->status = 1;
    if (chunk->kind == QLX_CONST_ALL) {
        int* bounds = static_cast<int*>(chunk->params);
        // An ALL constraint's bounds follow its son count, so after three sons they are {3, 3}.
        bounds[0]++;
        bounds[1]++;
    }
    // Only the real constraint kinds get the reverse link; pending records give their sons no
    // father entry.
    if (chunk->kind >= QLX_CONST_GRP && chunk->kind <= QLX_CONST_EQUIV)
        son->fathers = g_slist_append(son->fathers, father);
    return QLX_OK;
}

// Removes the link on both sides and updates sonCount and playingCount. Returns -2 when constName
// is not a constraint, and -1 for missing arguments or a son that is not among its sons.
int detachSon(KFile* file, const char* constName, const char* sonName)
{
    if (!file || !constName || !sonName)
        return -1;
    KElt* father = getElt(file, constName);
    KConstChunk* chunk = constChunkOf(father);
    if (!chunk)
        return -2;
    KElt* son = getElt(file, sonName);
    GSList* link = son ? g_slist_find(chunk->sons, son) : nullptr;
    if (!link)
        return -1;
    chunk->sons = g_slist_delete_link(chunk->sons, link);
    chunk->sonCount--;
    if (son->status > 0)
        chunk->playingCount--;
    son->fathers = g_slist_remove(son->fathers, father);
    return QLX_OK;
}

// Renumbers an element into another slot. The source slot is cleared and the target slot is
// overwritten without checks, while eltCount stays the same.
int moveEltNum(KFile* file, int from, int to)
{
    if (!file)
        return -1;
    if (!file->eltArray)
        return -2;
    if (from < 0 || from >= file->eltCount || to < 0 || to >= file->eltCount)
        return -3;
    KElt* elt = file->eltArray[from];
    if (!elt)
        return -4;
    elt->number = to;
    file->eltArray[to] = elt;
    file->eltArray[from] = nullptr;
    return QLX_OK;
}

// Renaming to the same name succeeds at once, and an empty or taken name gives -1. Mixes are
// renamed first, then every implication whose implying name is the old one, then the registry
// entry.
int renameElt(KFile* file, const char* oldName, const char* newName)
{
    if (!file || !oldName || !newName || !*newName)
        return -1;
    KElt* elt = getElt(file, oldName);
    if (!elt)
        return -2;
    if (strcmp(oldName, newName) == 0)
        return QLX_OK;
    if (nameTaken(file, newName))
        return -1;
    if (!isDescSafeText(newName))
        return QLX_ERR_TEXT;
    char* copy = qlx_strdup(newName);
    if (!copy)
        return QLX_ERR_MEMORY;
    int result = renameInAllMixes(file->mixes, oldName, newName);
    if (result != QLX_OK) {
        qlx_free(copy);
        return result;
    }
    for (int i = 0; i < file->eltCount; ++i) {
        KConstChunk* chunk = constChunkOf(file->eltArray[i]);
        if (chunk && chunk->kind == QLX_CONST_IMPL && chunk->params &&
            strcmp(static_cast<char*>(chunk->params), oldName) == 0) {
            char* implying = qlx_strdup(newName);
            // If this copy fails, that implication keeps the old name and renaming goes on.
            if (implying) {
                qlx_free(chunk->params);
                chunk->params = implying;
            }
        }
    }
    // The key is the old name string itself, so the entry is stolen before that string is freed,
    // then inserted again under the new copy.
    if (!g_hash_table_steal(file->elts, elt->name)) {
        qlx_free(copy);
        return -3;
    }
    qlx_free(elt->name);
    elt->name = copy;
    g_hash_table_insert(file->elts, elt->name, elt);
    return QLX_OK;
}

bool isAutomaticConstName(const char* name)
{
    const size_t prefix = strlen(QLX_CONST_PREFIX);
    if (!name || strncmp(name, QLX_CONST_PREFIX, prefix) != 0)
        return false;
    const char* digits = name + prefix;
    // Rejects an empty number and leading zeros. "Const_0" and "Const_12" pass, while "Const_",
    // "Const_07" and "Const_1a" fail.
    if (!*digits || (digits[0] == '0' && digits[1]))
        return false;
    for (const char* c = digits; *c; ++c)
        if (*c < '0' || *c > '9')
            return false;
    return true;
}

// Returns the constraint that deleteEltFromFile renames to the deleted name, or null. For example,
// when countConsts gives 5, it looks up "Const_4". It returns null when the deleted element is not
// a constraint, when fewer than two exist, or when that name is missing, is the element itself, or
// is not a constraint.
const char* constRenamedOnDelete(KFile* file, const char* name)
{
    KElt* elt = getElt(file, name);
    if (!elt || elt->kind != QLX_ELT_CONST)
        return nullptr;
    const int consts = countConsts(file);
    if (consts < 2)
        return nullptr;
    char automatic[32];
    snprintf(automatic, sizeof automatic, "%s%d", QLX_CONST_PREFIX, consts - 1);
    // Only a constraint under an automatic name is renumbered: tracks and
    // elements named by the author keep their names whatever is deleted.
    KElt* renamed = getElt(file, automatic);
    if (!renamed || renamed == elt || renamed->kind != QLX_ELT_CONST)
        return nullptr;
    return renamed->name;
}

namespace {
int deleteEltFromFile(KFile* file, const char* name, bool fromMixes);
}

// Also removes the element's level from every mix, and a track from every mix.
int deleteElt(KFile* file, const char* name)
{
    return deleteEltFromFile(file, name, true);
}

// Deletes the element like deleteElt but leaves the mixes untouched.
int deleteNewTrack(KFile* file, const char* name)
{
    return deleteEltFromFile(file, name, false);
}

namespace {
// Returns -1 without a file, -2 for an unknown name, -5 when the registry removal fails, and -4
// when the final renaming fails.
int deleteEltFromFile(KFile* file, const char* name, bool fromMixes)
{
    if (!file)
        return -1;
    KElt* elt = getElt(file, name);
    if (!elt)
        return -2;
    int number = elt->number;
    const char* renamed = constRenamedOnDelete(file, name);
    // Both names are copied because the deleted element's name is freed with it and renameElt
    // replaces the renamed constraint's name string.
    char* automatic = renamed ? qlx_strdup(renamed) : nullptr;
    char* deletedName = qlx_strdup(elt->name);
    if (!deletedName || (renamed && !automatic)) {
        qlx_free(deletedName);
        qlx_free(automatic);
        return QLX_ERR_MEMORY;
    }
    // No mix keeps a level (or a track) of an element that is gone: a later
    // element of the same name would inherit it.
    if (fromMixes) {
        if (elt->kind == QLX_ELT_TRACK)
            removeTrackFromMixes(file, deletedName);
        removeLevelFromMixes(file, deletedName);
    }
    if (!g_hash_table_remove(file->elts, deletedName)) {
        kError("Error deleteElt : cannot remove element \"%s\" (2)\n", deletedName);
        qlx_free(deletedName);
        qlx_free(automatic);
        return -5;
    }
    // Keeps numbers dense by moving the last element into the freed slot. For example, deleting
    // number 1 of 5 gives the old number 4 the number 1 and leaves eltCount at 4.
    if (number >= 0) {
        int last = file->eltCount - 1;
        if (number == last) {
            file->eltArray[last] = nullptr;
        } else if (moveEltNum(file, last, number) != QLX_OK) {
            kError("Warning deleteElt (%s) : graph can cause errors\n", deletedName);
            qlx_free(deletedName);
            qlx_free(automatic);
            return 0;
        }
        file->eltCount--;
    }
    // Freed before the renaming below, so that no two elements share the
    // name while links are mended by name.
    freeElt(elt);
    // Automatic constraint names stay dense: the highest one takes the
    // deleted name.
    int result = QLX_OK;
    if (automatic && renameElt(file, automatic, deletedName) != QLX_OK)
        result = -4;
    qlx_free(automatic);
    qlx_free(deletedName);
    return result;
}
} // namespace

int removeTrack(KFile* file, const char* name)
{
    if (!file || !name)
        return -1;
    KElt* elt = getElt(file, name);
    if (!elt || elt->kind != QLX_ELT_TRACK)
        return -2;
    // Each successful detachSon removes the first father from the track's fathers, so the loop
    // ends once all are detached. A failing detach returns -3 instead of looping.
    while (elt->fathers) {
        auto* father = static_cast<KElt*>(elt->fathers->data);
        if (!father || detachSon(file, father->name, elt->name) != QLX_OK)
            return -3;
    }
    if (removeTrackFromMixes(file, name) != QLX_OK)
        return -4;
    // deleteElt also clears the track and its level from the mixes as part of deleting it.
    return deleteElt(file, name);
}
