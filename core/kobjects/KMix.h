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
    // Lookup of the tracks by name, built on demand: owned name -> KTrackChunk*.
    // It holds while tracks still starts at indexHead and has indexCount
    // entries; code that replaces the list calls forgetMixIndex.
    GHashTable* index;
    GSList* indexHead;
    GSList* indexTail; // last link of tracks while the index holds
    int indexCount;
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
// Drops the name lookup of the tracks (to call after replacing the list).
void forgetMixIndex(KMix* mix);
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
// 1 when the tracks list is non-empty and holds no empty entry; 0 when it
// holds an empty entry; -2 empty list; -1 no mix.
int checkMixTracks(const KMix* mix);
// Stores count gains under count names. 1; -101 when count < 1.
int setMixEltLevels(KMix* mix, const char* const* names, const double* gains, int count);
// The equaliser is copied into the mix's own one, or duplicated when the
// mix has none; a null equaliser removes it. 1 or -102.
int setMixEqualizer(KMix* mix, KEqualization* eq);
KEqualization* getMixEqualizer(KMix* mix);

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
// Gives a named mix a new name. 1; -202 no mix under the old name; -101
// new name missing or taken.
int renameNamedMix(KMixManager* manager, const char* oldName, const char* newName);
// Calls visit(mix, data) for every named mix.
void forEachNamedMix(KMixManager* manager, void (*visit)(KMix*, void*), void* data);
// Adds a track to / removes it from the current selection; on success the
// selection no longer comes from a named mix and its master is reset.
int addToCurrent(KMixManager* manager, KTrackChunk* track);
int removeFromCurrent(KMixManager* manager, KTrackChunk* track);
// The selection comes from the named mix of that name (which lends its
// master level and pan), or from no mix when there is none.
void setOrigin(KMixManager* manager, const char* name);
// Makes the current selection hold the mix's tracks; with toggle set each
// track that leaves or joins has its status toggled. 1, -101.
int applySelection(KFile* file, KMix* mix, int toggle);

// Document level.
// The current mix, its levels first rebuilt from the live elements.
KMix* getCurrentMix(KFile* file);
// Removes the track from every named mix and from the current one; 1 (also
// when the name is not a track).
int removeTrackFromMixes(KFile* file, const char* name);
// Removes the element's levels (and tracks) from every mix. Returns 1, also
// when the element does not exist.
int removeEltFromMixes(KFile* file, const char* name);
// Removes the level stored under that name from every named mix and from
// the current one (the sons' levels stay). Returns 1.
int removeLevelFromMixes(KFile* file, const char* name);

// Mix kinds handed to insertMix (as in descriptions).
enum {
    QLX_MIX_DEFAULT = 21, // becomes the default mix
    QLX_MIX_NAMED = 22,   // an ordinary named mix
};

// The named mix, or the current one when there is no such name.
KMix* getNamedOrCurrentMix(KFile* file, const char* name);
int countMixes(KFile* file);
// Names of the named mixes, the default first and the others by name
// (byte order); a qlx_malloc array of the mixes' own strings.
char** listMixNames(KFile* file, int* count);
int currentTrackCount(KFile* file);
char** currentTrackNames(KFile* file, int* count);
int currentHasTrack(KFile* file, const char* name);
int addTrackToCurrent(KFile* file, const char* name);      // 1, -101
int removeTrackFromCurrent(KFile* file, const char* name); // 1, -201, -101
// Adds the tracks (a list of KTrackChunk*). 1, -101.
int addTracksToCurrent(KFile* file, GSList* tracks);
void clearCurrentMix(KFile* file);
// 1 when the named mix holds the track.
int mixHasTrackByName(KFile* file, const char* track, const char* mix);
// Applies the named mix: its selection with status toggling, then its
// levels. 1 for a named mix; -1 when the name is no named mix or arguments
// are missing; else the failure code of the apply.
int selectMix(KFile* file, const char* name);
// Applies the default mix the same way: -1 bad arguments, 0 no default.
int applyDefaultMix(KFile* file);
// Adds a named mix (taken over); QLX_MIX_DEFAULT also makes it the default.
int insertMix(KFile* file, KMix* mix, int kind);
int setDefaultMixByName(KFile* file, const char* name);
int removeMix(KFile* file, const char* name);
int renameMixes(KFile* file, const char* oldName, const char* newName);
// Saves the current state as the named mix name (replacing one of that
// name, which keeps its default rank). 1; -1 bad arguments or copy
// failure; -12 insertion failed.
int saveCurrentMix(KFile* file, const char* name);
// The named mix's tracks become the current selection's. 1, 0 no such mix.
int setMixTracksFromCurrent(KFile* file, const char* name);
// Ready-made selections: every track as "Default Selection" (-204 without
// track); every track under a name (-101, -201 empty document, -205 no
// track); the first track below each visible group (-205 nothing).
int createDefaultSelection(KFile* file);
int createAllTracksSelection(KFile* file, const char* name);
int createFirstSonsSelection(KFile* file, const char* name);
// A fresh "Selection_" + n name (qlx_malloc, the caller's).
char* newSelectionName(KFile* file);
KEqualization* getMixEqualizerByName(KFile* file, const char* name);
int setMixEqualizerByName(KFile* file, const char* name, KEqualization* eq); // 1 or 0

// After a description was read, the named mixes hold track names: they
// become the document's tracks (other names are dropped), then the default
// mix is applied. 1; -202 a mix was missed; -203 the default mix failed.
int resolveMixTrackNames(KFile* file);
// The same for the mixes of one mix file, given by name (a list of char*).
// 1; -201 a name is no named mix; -202 a mix was missed.
int resolveMixFileTrackNames(KFile* file, GSList* mixNames);
