// The document: a registry of named elements (tracks and constraints), the
// father/son graph between them, free song information, the output audio
// format, master level and pan, and the mixes.
//
// Operations take the document first and return engine result codes
// (KErrors.h) unless told otherwise; queries return null, 0 or -1 for a
// missing document, name or element. Strings passed in are always copied,
// except a track's audio path, which the track takes over.
#pragma once

#include "KElt.h"

#include <glib.h>

struct KMixManager;
struct KStreamFormat;

struct KFile {
    char* name;                // owned document name or path, or null
    GHashTable* songInfo;      // owned key -> owned value: free song information
    KMixManager* mixes;        // owned current mix and named mixes
    int lengthFrames;          // song length in frames at the output rate
    KStreamFormat* format;     // owned output format (rate 44100.0 at creation)
    double lengthSeconds;      // song length in seconds (the longest track)
    int eltCount;              // number of numbered elements (tracks and constraints)
    GHashTable* elts;          // name -> KElt*; keys are the elements' own name strings
    int selectionCounter;      // base of automatic selection names
    double version;            // description format version of the document
    char* fileKey;             // owned 128-character document identifier, or null
    int exportFlag;            // document-wide flag copied with the document; 1
    KElt** eltArray;           // owned array of eltCount elements, by number
    int soloCount;             // number of soloed elements
    double masterLevel;        // master gain, linear; 1.0
    double masterPan;          // master pan, -1.0 (left) ... 1.0 (right); 0.0
};

// Description format version of this engine (2.0).
double getEngineVersion();
// -1 when the integer part of the version is above 2 (newer than the
// engine), 1 when the version is at most 2.0, 0 in between.
int checkVersion(double version);

// A new empty document; null when the version is refused (checkVersion -1)
// or on memory failure.
KFile* newKFile(const char* name, double version);
// Frees the document and everything it owns. A null document gives 1.
int freeKFile(KFile* file);
// Frees every element and starts an empty registry. Returns 1.
int clearElts(KFile* file);
// The element of that name, or null.
KElt* getElt(KFile* file, const char* name);

// A new track chunk: stream -1, begin 0, no format, audio path or
// equaliser; a null position gets {0, 0, 0} (else the three doubles are
// copied). Null on memory failure.
KTrackChunk* newTrackChunk(int date, const double* position, unsigned int size);
// Frees a chunk that was never handed to a track; null is ignored.
void freeTrackChunk(KTrackChunk* chunk);

// Adds a track that takes over the chunk. Returns 1, -101 on bad arguments
// or a name already in use, -103 for a name holding "<" or ">", -102 on
// memory failure (the chunk stays the caller's then).
int createTrack(KFile* file, KTrackChunk* chunk, const char* name);
// A track of an interactive file (no audio path). Returns createTrack's
// result, -1 when no chunk could be made.
int createTrackFromStream(KFile* file, const char* name, int date, const double* position,
                          int size, int stream);
// Adds a constraint of the kind: kind 12 gets {0, 0}, kind 13 {0, 1}, the
// others take params (a qlx_malloc block for groups, a name for an
// implication, normally null for an equivalence). The pending kinds -1 and
// -2 make a pending record that is not numbered. Returns 1, -101 on bad
// arguments or a name already in use, -103 for a name holding "<" or ">",
// -102 on memory failure.
int createConst(KFile* file, int kind, const char* name, void* params);
// Makes son a son of the constraint. Returns 1, -1 constraint not found (or
// not a constraint), -2 son not found.
int addSon(KFile* file, const char* constName, const char* sonName);
// Unlinks son from the constraint (group bounds untouched). Returns 1, -1
// bad arguments or son not found, -2 constraint missing or not a constraint.
int detachSon(KFile* file, const char* constName, const char* sonName);
// Detaches the track from every father, removes it from every mix, then
// deletes it. Returns deleteElt's result; -1 bad arguments, -2 not a track,
// -3 a detach failed, -4 the removal from the mixes failed.
int removeTrack(KFile* file, const char* name);
// Removes and frees the element; the last-numbered element takes its
// number, and the automatic constraint names stay dense (see
// constRenamedOnDelete). The element's levels leave every mix (a track
// leaves their selections too). Returns 1; -1 no document; -2 not found;
// -4 renaming failed; -5 registry removal failed; 0 renumbering failed (the
// document is damaged).
int deleteElt(KFile* file, const char* name);
// deleteElt for a track made a moment ago that no mix can hold yet: the
// mixes are left alone (while a description is read they hold names, not
// tracks).
int deleteNewTrack(KFile* file, const char* name);
// True for an automatic constraint name: "Const_" and a decimal number
// without leading zeros.
bool isAutomaticConstName(const char* name);
// The name of the constraint that deleting the constraint `name` renames
// to `name`, or null: with c constraints (c >= 2), the constraint
// "Const_" c-1, when there is one other than the deleted one. Tracks are
// never renamed.
const char* constRenamedOnDelete(KFile* file, const char* name);
// Renames the element, in every mix and in the implications it implies.
// Returns 1; -1 bad arguments (new name empty or in use); -103 a name
// holding "<" or ">"; -2 not found; -3 registry removal failed; or the mix
// manager's code.
int renameElt(KFile* file, const char* oldName, const char* newName);
// The element numbered from takes number to; slot from is cleared. Returns
// 1; -1 no document; -2 no registry; -3 a number out of range; -4 no
// element numbered from.
int moveEltNum(KFile* file, int from, int to);

// Replaces the element's comment with a copy. Returns 1, -101, -201, -102,
// -103 for a text holding "<" or ">".
int setEltComment(KFile* file, const char* name, const char* text);
void setEltColor(KElt* elt, int color);
// Pan clamped to [-1.0, 1.0].
void setEltPan(KElt* elt, double pan);
// Visible flag 1 / 0; nothing happens for a missing element.
void showElt(KFile* file, const char* name);
void hideElt(KFile* file, const char* name);
// Hides the element and, for a constraint, everything below it.
void hideEltTree(KElt* elt);

// Song information: key/value pairs, both copied. A key is a tag of the
// description: not empty, not starting with "/"; neither may hold "<" or
// ">" (-103).
int setSongInfo(KFile* file, const char* key, const char* value); // 1, -1 or -103
int removeSongInfo(KFile* file, const char* key);                 // 1 removed, -3 absent
int clearSongInfo(KFile* file);                                   // 1
const char* getSongInfo(KFile* file, const char* key);            // value or null
// Array of key, value, key, value ... (count = twice the pairs), by key
// (byte order); the strings belong to the document, the array (qlx_malloc)
// to the caller.
char** getSongInfoList(KFile* file, int* count);
double getSongLengthSeconds(KFile* file);

// Structure queries.
int getEltDepth(KFile* file, const char* name);        // 0 not found, 1 root, else father's + 1
int isAncestorOf(KFile* file, const char* a, const char* b); // 1 if a is b or above it (all fathers)
int isFatherOf(KFile* file, const char* a, const char* b);   // 1 if a is a direct father of b
const char* getVisibleFatherName(KFile* file, const char* name);
int isRootElt(KFile* file, const char* name); // 1 root, 0 has a visible father, -1, -2

// Counts.
int countConsts(KFile* file);
int countTracks(KFile* file);
int countLinkedTracks(KFile* file); // tracks with at least one father
int countPlaying(KFile* file);      // elements whose status is > 0
int countElts(KFile* file);         // registry entries, pending records included

// Name arrays: qlx_malloc arrays owned by the caller, holding the
// elements' own name strings (valid while the element lives).
char** getTrackNames(KFile* file);    // registry order, countTracks entries
char** getNonTrackNames(KFile* file); // registry order, countElts - countTracks entries
// Tracks and visible constraints in element-number order.
char** getTreeEltNames(KFile* file, int* count);
// Fathers in link order; null when the element is missing or has none.
char** getFatherNames(KFile* file, const char* name, int* count);
const char* getEltNameByNum(KFile* file, int number);
// The i-th registry entry (any kind) / the i-th track, in registry order.
const char* getEltNameAt(KFile* file, int index);
const char* getTrackNameAt(KFile* file, int index);

// Constraint queries by name (-1, 0 or null for a missing element or one
// of another kind).
char** getConstMembers(KFile* file, const char* name, int* count);
int getConstMemberCount(KFile* file, const char* name);
int getConstPlayingCount(KFile* file, const char* name);
int* getGroupParams(KFile* file, const char* name);
const char* getImplyFrom(KFile* file, const char* name);

// A deep copy that shares no element, chunk or string with the source;
// null for a null source or when an element cannot be copied (constraints
// of kinds 12 and 13 and pending records cannot).
KFile* copyKFile(KFile* source);

// Runs the validity walk over every registry entry, repairing what it can
// and reporting the rest on stderr. Returns 1 when every entry passes, -9
// otherwise; 0 without a document; -1 when the document has no name.
int checkElts(KFile* file);
// One entry of the walk; 1 when it passes.
int eltIsValid(const char* key, KElt* elt, KFile* file);
// The faults eltValidity finds. A track has only the first: no chunk, or a
// chunk without its back pointer.
enum {
    QLX_INVALID_NO_CHUNK = -1,
    QLX_INVALID_NO_BACK_POINTER = -2, // a constraint's chunk does not point back
    QLX_INVALID_NO_SONS = -3,
    QLX_INVALID_NO_PARAMS = -4,
    QLX_INVALID_NO_IMPLYING = -5, // an implication whose implying element is gone
    QLX_INVALID_CONST_KIND = -6,  // a constraint of an unknown kind
    QLX_INVALID_ELT_KIND = -7,    // an element of an unknown kind
};
// The walk's judgement of one element, with its repairs and its line on
// stderr: QLX_OK, one of the faults above, or 0 without an element.
int eltValidity(KFile* file, KElt* elt);
