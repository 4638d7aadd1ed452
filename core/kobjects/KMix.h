// Mixes: named selections of tracks with the levels of the elements
// involved, a master level and pan, and an optional equaliser. Every
// document has a manager holding the current mix ("Current Mix"), which
// mirrors what is selected now, and the named mixes, one of them the
// default (the one an interactive file starts with).
#pragma once

#include <glib.h>

struct KEqualization;
struct KElt;
struct KFile;
struct KTrackChunk;

#define QLX_CURRENT_MIX_NAME "Current Mix"

struct KMix {
    GSList* tracks;           // KTrackChunk* selected tracks, no duplicates by name
    int trackCount;           // length of tracks
    char* name;               // owned mix name, or null
    GHashTable* levels;       // owned element name -> owned double: stored own gain per element
    KEqualization* equalizer; // owned equaliser, or null
    double masterLevel;       // master gain of the mix; 1.0
    double masterPan;         // master pan of the mix; 0.0
};

struct KMixManager {
    GHashTable* mixes; // name -> KMix*; keys are the mixes' own name strings
    KMix* current;     // owned current selection, named "Current Mix"
    KMix* defaultMix;  // one of mixes, or null
    char* origin;      // owned name of the named mix the selection was last taken from, or null
};

// Mix records.
KMix* newMix();
KMix* newMixNamed(const char* name);
// Deep copy: tracks list (same chunks), name, master level and pan, levels.
KMix* copyMix(const KMix* source);
void freeMix(KMix* mix);
// Drops the tracks, the stored levels and the equaliser.
void clearMix(KMix* mix);
int setMixName(KMix* mix, const char* name); // 1, 0 on bad arguments
// Adds the track (1 also when already present) and stores its default gain.
int addTrackToMix(KMix* mix, KTrackChunk* track); // 1, -101
// 1; -201 not in the mix; -101 bad arguments. The track's level goes too.
int removeTrackFromMix(KMix* mix, KTrackChunk* track);
int removeTrackFromMixByName(KMix* mix, const char* name);
int mixHasTrack(const KMix* mix, const char* name);        // 1 / 0
int indexOfTrackInMix(const KMix* mix, const char* name);  // index or -1
int setMixEltLevel(KMix* mix, const char* name, double gain); // 1, -101, -102
double getMixEltLevel(const KMix* mix, const char* name);  // gain, -1.0 when none
// Stores the own gains of the element and of each visible ancestor.
void storeLevelChain(KMix* mix, KElt* elt);
// Rebuilds the levels from the selected tracks and their visible ancestors.
int refreshMixLevels(KMix* mix);
// A track leaves the tracks list (and its level); any other element loses
// its level and, when it had one, so do its sons, recursively.
int removeEltFromMix(KMix* mix, KElt* elt);
// A level stored under the old name is stored again under the new one.
int renameInMix(KMix* mix, const char* oldName, const char* newName);

// Manager.
KMixManager* newMixManager();
void freeMixManager(KMixManager* manager);
// A copy whose mixes point at the target document's track chunks of the
// same names; null on memory failure.
KMixManager* copyMixManager(const KMixManager* source, KFile* target);
KMix* getNamedMix(KMixManager* manager, const char* name);
int countNamedMixes(KMixManager* manager); // -101 without a manager
KMix* getDefaultMix(KMixManager* manager);
// Adds a named mix (taking it over); a mix of the same name is removed
// first; the first mix added becomes the default. Returns 1.
int addNamedMix(KMixManager* manager, KMix* mix);
int setDefaultMix(KMixManager* manager, const char* name); // 1, -1 no such mix, -101
int removeNamedMix(KMixManager* manager, const char* name); // 1, -201, -101
// Renames in every named mix, then in the current one. Returns 1.
int renameInAllMixes(KMixManager* manager, const char* oldName, const char* newName);

// Document level.
// The current mix, its levels first rebuilt from the live elements.
KMix* getCurrentMix(KFile* file);
// Removes the track from every named mix and from the current one; 1 (also
// when the name is not a track).
int removeTrackFromMixes(KFile* file, const char* name);
// Removes the element's levels (and tracks) from every mix. Returns 1, also
// when the element does not exist.
int removeEltFromMixes(KFile* file, const char* name);
