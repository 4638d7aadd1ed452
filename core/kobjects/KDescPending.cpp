// What both description readers share: linking the sons and mix laws they
// collected once the whole text is read, dropping the tracks kept without
// audio, the song length, the file key and the version check.
#include "KConstraints.h"
#include "KDescription.h"
#include "KEltWalk.h"
#include "KErrors.h"
#include "KFile.h"
#include "KLevel.h"
#include "KMemory.h"
#include "KStreamFormat.h"
#include "KTrace.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>


namespace {

// Prefix of the hash keys of pending mix-law records made by getPendingMixLaw.
const char* const PENDING_LAW_PREFIX = "tmpM";
// Characters in a file key, not counting the terminating zero.
constexpr int FILE_KEY_LENGTH = 128;

// Links the son names of a pending constraint; false at the first failure.
bool linkPendingSons(KFile* file, KElt* pending)
{
    // The record's chunk holds son names as strings; linked is the real constraint found under the
    // same name, used to spot duplicates.
    auto* chunk = static_cast<KConstChunk*>(pending->chunk);
    KConstChunk* linked = constChunkOf(getElt(file, pending->name));
    for (GSList* s = chunk ? chunk->sons : nullptr; s; s = s->next) {
        auto* son = static_cast<char*>(s->data);
        KElt* sonElt = getElt(file, son);
        // A pending record's key is no element: linked, it would be freed
        // with the records while its father still held it.
        if (sonElt && (sonElt->kind == QLX_ELT_TMP || sonElt->kind == QLX_ELT_TMPMIX)) {
            kError("Error updateElt::forEachTmp : \"%s\" is no element\n", son);
            return false;
        }
        // A son already under this constraint is rejected instead of being added twice; sons
        // linked before a failure stay linked.
        if (linked && sonElt && g_slist_find(linked->sons, sonElt)) {
            kError("Error updateElt::forEachTmp : \"%s\" is listed twice under \"%s\"\n", son,
                   pending->name);
            return false;
        }
        int result = addSon(file, pending->name, son);
        if (result != QLX_OK) {
            kError("Error updateElt::forEachTmp : can't add subelement \"%s\" (%d)\n", son, result);
            return false;
        }
    }
    return true;
}

// Copies a pending mix law onto its element; false at the first failure.
bool applyPendingLaw(KFile* file, KElt* pending)
{
    KElt* elt = getElt(file, pending->name);
    if (!elt)
        return false;
    // QLX_LAW_NONE means the description gave no law for this element.
    if (pending->mixLaw != QLX_LAW_NONE) {
        if (setMixLaw(file, elt->name, pending->mixLaw, pending->mixLawData) != QLX_OK) {
            kError("Error updateElt::forEachTmp : QLX_MIX_WITHOUT\n");
            return false;
        }
        pending->mixLawData = nullptr; // handed over
    }
    KLevel* level = pending->level;
    // Level fields still at their defaults (step 0, QLX_STEP_MIN, QLX_STEP_MAX) were not given and
    // are left alone; each bound is set on its own, with the other passed as QLX_RANGE_UNCHANGED.
    if (level->defaultStep != 0) {
        if (!elt->level) {
            kError("Error updateElt::forEachTmp : QLX_MIX_DEFAULT_LEVEL\n");
            return false;
        }
        setDefaultStep(elt, level->defaultStep);
    }
    if (level->stepMin != QLX_STEP_MIN) {
        int result = setLevelRange(file, elt->name, level->stepMin, QLX_RANGE_UNCHANGED);
        if (result != QLX_OK) {
            kError("Error updateElt::forEachTmp : minLevel (%s||%d)\n", elt->name, result);
            return false;
        }
    }
    if (level->stepMax != QLX_STEP_MAX &&
        setLevelRange(file, elt->name, QLX_RANGE_UNCHANGED, level->stepMax) != QLX_OK) {
        kError("Error updateElt::forEachTmp : maxLevel\n");
        return false;
    }
    return true;
}

// rand is seeded once per process, the first time a file key is generated.
std::once_flag s_seedOnce;

// The first constraint found on a cycle of son links, or null. Each
// element is visited once (depth first, with an explicit stack).
KElt* findSonCycle(KFile* file)
{
    // OPEN marks elements on the current path, so meeting an OPEN son means a son link leads back
    // onto the path, which is a cycle; DONE elements are finished and skipped. Missing map entries
    // read as 0, which is UNSEEN.
    enum : char { UNSEEN = 0, OPEN, DONE };
    GHashTable* state = g_hash_table_new(g_direct_hash, g_direct_equal);
    GPtrArray* stack = g_ptr_array_new(); // pairs: element, next son link
    KElt* found = nullptr;
    for (int i = 0; !found && i < file->eltCount; ++i) {
        KElt* start = file->eltArray[i];
        if (!constChunkOf(start) || g_hash_table_lookup(state, start))
            continue;
        g_hash_table_insert(state, start, GINT_TO_POINTER(OPEN));
        g_ptr_array_add(stack, start);
        g_ptr_array_add(stack, constChunkOf(start)->sons);
        while (!found && stack->len > 0) {
            auto* link = static_cast<GSList*>(g_ptr_array_index(stack, stack->len - 1));
            auto* elt = static_cast<KElt*>(g_ptr_array_index(stack, stack->len - 2));
            // A frame whose links are used up is finished: it becomes DONE and its pair is popped.
            if (!link) {
                g_hash_table_insert(state, elt, GINT_TO_POINTER(DONE));
                g_ptr_array_set_size(stack, stack->len - 2);
                continue;
            }
            // The top link is advanced before the son is handled, so when the son's frame is
            // popped the walk resumes at the next sibling.
            stack->pdata[stack->len - 1] = link->next;
            auto* son = static_cast<KElt*>(link->data);
            KConstChunk* sonChunk = constChunkOf(son);
            // Non-constraints have no sons and can't lie on a cycle.
            if (!sonChunk)
                continue;
            int seen = GPOINTER_TO_INT(g_hash_table_lookup(state, son));
            if (seen == OPEN)
                found = son;
            else if (seen == UNSEEN) {
                g_hash_table_insert(state, son, GINT_TO_POINTER(OPEN));
                g_ptr_array_add(stack, son);
                g_ptr_array_add(stack, sonChunk->sons);
            }
        }
    }
    g_ptr_array_free(stack, TRUE);
    g_hash_table_destroy(state);
    return found;
}

} // namespace

// Links each pending son record, applies each pending mix law, checks the tree for cycles and
// frees every pending record. Returns QLX_OK; -1 when some constraint did not link; -3 for a
// cycle; -2 when removed and handled records differ; QLX_ERR_PARAM without a document.
int updateElt(KFile* file)
{
    if (!file || !file->elts)
        return QLX_ERR_PARAM;
    // Records are collected first, so file->elts isn't changed while forEachElt walks it.
    GPtrArray* pending = g_ptr_array_new();
    forEachElt(file, [pending](KElt* elt) {
        if (elt->kind == QLX_ELT_TMP || elt->kind == QLX_ELT_TMPMIX)
            g_ptr_array_add(pending, elt);
        return true;
    });
    int constraintsHandled = 0, handled = 0;
    // Son records and law records go through one pass; a failed record isn't counted but is still
    // removed below.
    for (guint i = 0; i < pending->len; ++i) {
        auto* record = static_cast<KElt*>(g_ptr_array_index(pending, i));
        if (record->kind == QLX_ELT_TMP) {
            if (linkPendingSons(file, record)) {
                ++constraintsHandled;
                ++handled;
            }
        } else if (applyPendingLaw(file, record)) {
            ++handled;
        }
    }
    int result = QLX_OK;
    // The son records that linked are compared with countConsts; e.g. with countConsts at 5 and
    // one of five son records failing, 4 differs from 5 and gives -1.
    if (constraintsHandled != countConsts(file))
        result = -1;
    // A constraint among its own descendants has no place in a tree: every
    // walk up its fathers or down its sons would go round for ever.
    if (result == QLX_OK) {
        if (KElt* looped = findSonCycle(file)) {
            kError("Error updateElt : \"%s\" is among its own sons\n", looped->name);
            result = -3;
        }
    }
    int removed = 0;
    for (guint i = 0; i < pending->len; ++i) {
        auto* record = static_cast<KElt*>(g_ptr_array_index(pending, i));
        // Records are keyed by the string kept in comment, not by their name, which belongs to the
        // real element; each is freed whatever the result.
        if (g_hash_table_remove(file->elts, record->comment))
            ++removed;
        freeElt(record);
    }
    g_ptr_array_free(pending, TRUE);
    // handled counts successes while removed counts every record, so a failed mix law, which
    // leaves the result untouched above, shows here: three records with one law failing give 3
    // removed, 2 handled and -2.
    if (result == QLX_OK && removed != handled) {
        kTrace("updateElt : %d - %d - %d\n", removed, handled, constraintsHandled);
        result = -2;
    }
    return result;
}

KElt* getPendingMixLaw(KFile* file, const char* eltName)
{
    if (!file || !eltName)
        return nullptr;
    size_t length = strlen(PENDING_LAW_PREFIX) + strlen(eltName) + 1;
    char* key = static_cast<char*>(qlx_malloc(length));
    if (!key)
        return nullptr;
    snprintf(key, length, "%s%s", PENDING_LAW_PREFIX, eltName);
    // A second call for the same element finds the record through its key, so all law data for one
    // element lands on one record.
    KElt* record = getElt(file, key);
    if (record) {
        qlx_free(key);
        return record;
    }
    if (createConst(file, QLX_ELT_TMPMIX, key, nullptr) != QLX_OK) {
        qlx_free(key);
        return nullptr;
    }
    // Known under its key, the record carries the element's name; the key
    // string lives in its comment field.
    record = getElt(file, key);
    char* name = qlx_strdup(eltName);
    // If the name copy fails, the record is returned as it is, still named by its key.
    if (!name) {
        qlx_free(key);
        return record;
    }
    g_hash_table_steal(file->elts, key);
    qlx_free(record->comment);
    record->comment = record->name;
    record->name = name;
    g_hash_table_insert(file->elts, record->comment, record);
    qlx_free(key);
    return record;
}

// Deletes every track whose audio path is QLX_IGNORE_AUDIO, then deletes the rules it leaves
// without meaning; QLX_ERR_BAD_TRACKS when a removal fails.
int removeIgnoredTracks(KFile* file)
{
    if (!file)
        return QLX_ERR_PARAM;
    GSList* ignored = nullptr;
    // Names are copied so they outlive the track element across removeTrack.
    forEachElt(file, [&ignored](KElt* elt) {
        KTrackChunk* track = trackChunkOf(elt);
        if (track && track->audioPath && strcmp(track->audioPath, QLX_IGNORE_AUDIO) == 0)
            ignored = g_slist_prepend(ignored, qlx_strdup(elt->name));
        return true;
    });
    int result = QLX_OK;
    // The loop stops at the first failed removal; tracks after it are kept.
    for (GSList* t = ignored; t && result == QLX_OK; t = t->next) {
        auto* name = static_cast<char*>(t->data);
        // The fathers are kept by name: removing the track may rename or
        // renumber constraints, never delete them.
        GSList* fathers = nullptr;
        for (GSList* f = getElt(file, name)->fathers; f; f = f->next)
            fathers = g_slist_prepend(fathers, qlx_strdup(static_cast<KElt*>(f->data)->name));
        // The implications it implied lose their meaning with it, sons or not.
        int implied = 0;
        char** implications = getImplicationsFrom(file, name, &implied);
        for (int i = 0; i < implied; ++i)
            fathers = g_slist_prepend(fathers, qlx_strdup(implications[i]));
        qlx_free(implications);
        if (removeTrack(file, name) != QLX_OK) {
            result = QLX_ERR_BAD_TRACKS;
        } else {
            for (GSList* f = fathers; f; f = f->next) {
                auto* fatherName = static_cast<char*>(f->data);
                KElt* father = getElt(file, fatherName);
                KConstChunk* chunk = constChunkOf(father);
                if (!chunk)
                    continue;
                // A hidden group left with a single son goes, as does an implication left without
                // sons or still naming the removed track; e.g. a hidden group {A, B} losing track
                // B keeps only A and is deleted.
                bool lonelyHiddenGroup =
                    chunk->kind == QLX_CONST_GRP && father->visible == 0 && chunk->sonCount == 1;
                bool emptyImplication =
                    chunk->kind == QLX_CONST_IMPL &&
                    (chunk->sonCount == 0 || (chunk->params && strcmp(static_cast<char*>(chunk->params), name) == 0));
                if (lonelyHiddenGroup || emptyImplication)
                    deleteElt(file, fatherName);
            }
        }
        g_slist_free_full(fathers, qlx_free);
    }
    g_slist_free_full(ignored, qlx_free);
    return result;
}

void recomputeSongLength(KFile* file)
{
    if (!file)
        return;
    double longest = 0.0;
    // The output rate falls back to 44100 when the format gives none; each track uses its own rate
    // when it has one.
    double outputRate = file->format && file->format->rate > 0 ? file->format->rate : 44100.0;
    for (int i = 0; i < file->eltCount; ++i) {
        KTrackChunk* track = trackChunkOf(file->eltArray[i]);
        if (!track)
            continue;
        double rate = track->format && track->format->rate > 0 ? track->format->rate : outputRate;
        // A track ends at (date + size) / rate; e.g. date 44100 and size 88200 at rate 44100 end
        // at 3.0 seconds. The latest end wins, and no tracks give 0.
        double end = (static_cast<double>(track->date) + track->size) / rate;
        longest = end > longest ? end : longest;
    }
    file->lengthSeconds = longest;
}

const char* generateFileKey(KFile* file)
{
    if (!file)
        return nullptr;
    std::call_once(s_seedOnce, [] { srand(static_cast<unsigned>(time(nullptr))); });
    auto* key = static_cast<char*>(qlx_malloc(FILE_KEY_LENGTH + 1));
    if (!key)
        return nullptr;
    for (int i = 0; i < FILE_KEY_LENGTH; ++i) {
        // rand()/RAND_MAX scaled by 74 and truncated gives offsets 0 to 74 from '0', 74 only when
        // rand returns RAND_MAX; '<' and '>' are replaced by '0' so neither ever appears in a key.
        char c = static_cast<char>('0' + static_cast<int>(rand() / static_cast<double>(RAND_MAX) * 74.0));
        key[i] = (c == '<' || c == '>') ? '0' : c;
    }
    key[FILE_KEY_LENGTH] = '\0';
    // The previous key is freed; the returned pointer is the file's own and stays valid until the
    // key is replaced.
    qlx_free(file->fileKey);
    file->fileKey = key;
    return key;
}

int checkVersionAgainst(double version, KFile* reference)
{
    // Only whole parts are compared: version 3.2 against reference 2.9 gives 3 > 2 and -2, while
    // 2.9 against 2.1 goes on to checkVersion. A null reference skips this test.
    if (reference && std::floor(version) > std::floor(reference->version))
        return -2;
    return checkVersion(version);
}
