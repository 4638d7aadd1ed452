/*
 * Keeps the mute and solo flags of elements consistent across the structure tree, and answers
 * which elements are audible and which tracks are soloed. Requests go down through applySolo and
 * applyMute to a group's sons, then back up through the update helpers, which recompute each
 * visible father from its playing sons. The two appliers call each other to clear the opposite
 * flag first. file->soloCount is shared state: every change of an element's solo flag moves it by
 * one, and isEltAudible reads it to know whether any solo is in force. Each recursion carries a
 * depth budget, so a cyclic graph still ends.
 */
#include "KMuteSolo.h"

#include "KElt.h"
#include "KFile.h"
#include "KMemory.h"

namespace {

constexpr int DEPTH_BUDGET = 4096; // guards against cycles in a damaged graph

void applySolo(KFile* file, KElt* elt, int solo, int depth);
void applyMute(KFile* file, KElt* elt, int mute, int depth);

// Only sons with a status above 0 count, so a son that is not playing never makes its group
// soloed.
bool someSonPlaysSoloed(KConstChunk* chunk)
{
    for (GSList* s = chunk->sons; s; s = s->next) {
        auto* son = static_cast<KElt*>(s->data);
        if (son->status > 0 && son->solo)
            return true;
    }
    return false;
}

// The result is compared with the group's playingCount in updateMuteUpwards, so only playing sons
// are counted here too.
int mutedPlayingSons(KConstChunk* chunk)
{
    int muted = 0;
    for (GSList* s = chunk->sons; s; s = s->next) {
        auto* son = static_cast<KElt*>(s->data);
        if (son->status > 0 && son->mute)
            ++muted;
    }
    return muted;
}

// A group is soloed while one of its playing sons is; changes go upwards.
void updateSoloUpwards(KFile* file, KElt* elt, int depth)
{
    KElt* father = getVisibleFather(elt);
    if (!father || depth <= 0)
        return;
    auto* chunk = static_cast<KConstChunk*>(father->chunk);
    if (!chunk)
        return;
    bool soloed = someSonPlaysSoloed(chunk);
    // Each call fixes one father and recurses only when its flag actually changed. The walk
    // therefore stops at the first ancestor that already agrees, and soloCount moves with every
    // change.
    if (soloed == (father->solo != 0))
        return;
    father->solo = soloed ? 1 : 0;
    file->soloCount += soloed ? 1 : -1;
    updateSoloUpwards(file, father, depth - 1);
}

// A group is muted while all its playing sons are (and it has some).
void updateMuteUpwards(KFile* file, KElt* elt, int depth)
{
    KElt* father = getVisibleFather(elt);
    if (!father || depth <= 0)
        return;
    auto* chunk = static_cast<KConstChunk*>(father->chunk);
    if (!chunk)
        return;
    // A group with no playing sons is never marked muted.
    bool muted = chunk->playingCount > 0 && mutedPlayingSons(chunk) == chunk->playingCount;
    if (muted == (father->mute != 0))
        return;
    father->mute = muted ? 1 : 0;
    updateMuteUpwards(file, father, depth - 1);
}

void applySolo(KFile* file, KElt* elt, int solo, int depth)
{
    if (!elt || elt->solo == solo || depth <= 0)
        return;
    // Unmuting first keeps this call from leaving the element with both flags set.
    if (solo && elt->mute)
        applyMute(file, elt, 0, depth - 1);
    elt->solo = solo;
    file->soloCount += solo ? 1 : -1;
    updateSoloUpwards(file, elt, DEPTH_BUDGET);
    KConstChunk* chunk = constChunkOf(elt);
    // The sons are changed only when their state disagrees with the request. For example, soloing
    // a group that already has a soloed playing son leaves its sons alone.
    if (chunk && (solo != 0) != someSonPlaysSoloed(chunk)) {
        for (GSList* s = chunk->sons; s; s = s->next)
            applySolo(file, static_cast<KElt*>(s->data), solo, depth - 1);
        // The sons' changes passed through this group; it ends with the value asked.
        if (elt->solo != solo) {
            elt->solo = solo;
            file->soloCount += solo ? 1 : -1;
            updateSoloUpwards(file, elt, DEPTH_BUDGET);
        }
    }
}

void applyMute(KFile* file, KElt* elt, int mute, int depth)
{
    if (!elt || elt->mute == mute || depth <= 0)
        return;
    if (mute && elt->solo)
        applySolo(file, elt, 0, depth - 1);
    elt->mute = mute;
    if (KConstChunk* chunk = constChunkOf(elt)) {
        for (GSList* s = chunk->sons; s; s = s->next)
            applyMute(file, static_cast<KElt*>(s->data), mute, depth - 1);
        // Muting the first son can make updateMuteUpwards clear the group while the other sons are
        // still unmuted. The requested value is therefore written again before the group's own
        // upward update.
        elt->mute = mute;
    }
    updateMuteUpwards(file, elt, DEPTH_BUDGET);
}

// Every element is walked once (seen holds the elements met), however
// many paths lead to it.
void collectBelow(KElt* elt, GPtrArray* tracks, GHashTable* seen, int depth)
{
    // g_hash_table_add returns false for an element that is already present, which is what stops
    // repeats. A muted element cuts off its whole subtree.
    if (!elt || elt->mute || depth <= 0 || !g_hash_table_add(seen, elt))
        return;
    if (KTrackChunk* track = trackChunkOf(elt)) {
        g_ptr_array_add(tracks, track);
        return;
    }
    if (KConstChunk* chunk = constChunkOf(elt))
        for (GSList* s = chunk->sons; s; s = s->next)
            collectBelow(static_cast<KElt*>(s->data), tracks, seen, depth - 1);
}

} // namespace

void setEltSolo(KFile* file, const char* name, int solo)
{
    applySolo(file, getElt(file, name), solo ? 1 : 0, DEPTH_BUDGET);
}

void setEltMute(KFile* file, const char* name, int mute)
{
    applyMute(file, getElt(file, name), mute ? 1 : 0, DEPTH_BUDGET);
}

int getEltSolo(KFile* file, const char* name)
{
    KElt* elt = getElt(file, name);
    return elt ? elt->solo : 0;
}

int getEltMute(KFile* file, const char* name)
{
    KElt* elt = getElt(file, name);
    return elt ? elt->mute : 0;
}

namespace {
// An element's own flag wins, the opposite flag clears it, else its
// visible father decides.
int effectiveFlag(KElt* elt, int KElt::*flag, int KElt::*opposite)
{
    // For example, take a track with no flags under a muted group whose father is soloed. The
    // group is reached first, so the track counts as muted and not as soloed.
    for (int budget = DEPTH_BUDGET; elt && budget > 0; --budget, elt = getVisibleFather(elt)) {
        if (elt->*flag)
            return 1;
        if (elt->*opposite)
            return 0;
    }
    return 0;
}
} // namespace

int isEltMuted(KElt* elt)
{
    return effectiveFlag(elt, &KElt::mute, &KElt::solo);
}

int isEltSoloed(KElt* elt)
{
    return effectiveFlag(elt, &KElt::solo, &KElt::mute);
}

int isEltAudible(KFile* file, KElt* elt)
{
    // A negative status blocks the element, except for QLX_STATUS_OFF.
    if (!file || !elt || (elt->status < 0 && elt->status != QLX_STATUS_OFF))
        return 0;
    // While any solo is in force, only the element's own solo flag counts: neither its fathers'
    // flags nor its own mute flag matter.
    if (file->soloCount >= 1)
        return elt->solo;
    return elt->mute ? 0 : 1;
}

void clearMuteSolo(KFile* file)
{
    if (!file)
        return;
    for (int i = 0; i < file->eltCount; ++i)
        if (KElt* elt = file->eltArray[i]) {
            elt->mute = 0;
            elt->solo = 0;
        }
    // soloCount is reset together with the flags, so isEltAudible stops treating the document as
    // soloed.
    file->soloCount = 0;
}

KTrackChunk** getSoloTracks(KFile* file, int* count)
{
    if (count)
        *count = 0;
    if (!file)
        return nullptr;
    GPtrArray* tracks = g_ptr_array_new();
    GHashTable* seen = g_hash_table_new(g_direct_hash, g_direct_equal);
    // The first pass marks soloed tracks as seen, so collectBelow does not add them a second time
    // when it reaches them under a soloed constraint.
    for (int i = 0; i < file->eltCount; ++i)
        if (KTrackChunk* track = trackChunkOf(file->eltArray[i]); track && track->elt->solo)
            if (g_hash_table_add(seen, track->elt))
                g_ptr_array_add(tracks, track);
    for (int i = 0; i < file->eltCount; ++i) {
        KElt* elt = file->eltArray[i];
        if (elt && elt->kind == QLX_ELT_CONST && elt->solo)
            collectBelow(elt, tracks, seen, DEPTH_BUDGET);
    }
    KTrackChunk** result = nullptr;
    // Finding nothing gives a null result and a count of 0. The GLib array and the seen set are
    // freed in every case.
    if (tracks->len > 0) {
        result = static_cast<KTrackChunk**>(qlx_malloc(sizeof(KTrackChunk*) * tracks->len));
        if (result) {
            for (guint i = 0; i < tracks->len; ++i)
                result[i] = static_cast<KTrackChunk*>(g_ptr_array_index(tracks, i));
            if (count)
                *count = static_cast<int>(tracks->len);
        }
    }
    g_hash_table_destroy(seen);
    g_ptr_array_free(tracks, TRUE);
    return result;
}
