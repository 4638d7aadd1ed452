// Elements of a document: tracks and constraints, and their per-kind data.
//
// Every element is known by its name, unique across all kinds and compared
// exactly. Tracks stand for audio files or streams; constraints group
// elements (their sons) and tie their selection together. A son link is
// two-sided: the son is in the constraint's sons and the constraint is in
// the son's fathers. The first father whose visible flag is 1 is the
// element's visible father; visible fathers form the structure tree.
#pragma once

#include <glib.h>

struct KEqualization;
struct KLevel;
struct KStreamFormat;

// Element kinds (KElt::kind).
enum {
    QLX_ELT_TRACK = 3,
    QLX_ELT_CONST = 5,
    // Pending records, alive only while a description is read.
    QLX_ELT_TMP = -1,
    QLX_ELT_TMPMIX = -2,
};

// Constraint kinds (KConstChunk::kind). Kinds 10, 12 and 13 are the group
// kinds and carry {min, max}.
enum {
    QLX_CONST_GRP = 10,   // "GRP ": between min and max sons play
    QLX_CONST_IMPL = 11,  // "IMPL": the implying element brings the sons in
    QLX_CONST_ALL = 12,   // all sons together; {0, 0} growing with each son
    QLX_CONST_EXCLU = 13, // at most one son; {0, 1}
    QLX_CONST_EQUIV = 14, // "EQUIV": the sons are equivalent
};

// Selection status (KElt::status); "playing" means status > 0.
enum {
    QLX_STATUS_UNSET = -1,
    QLX_STATUS_OFF = -2,
    QLX_STATUS_ON = 2,
};

// Audio path of a track kept without its audio file.
#define QLX_IGNORE_AUDIO "::ignore_audio::"

// Prefixes of automatic names.
#define QLX_CONST_PREFIX "Const_"
#define QLX_SELECTION_PREFIX "Selection_"

struct KElt {
    int kind;             // QLX_ELT_TRACK, QLX_ELT_CONST, or a pending kind
    char* name;           // owned; the registry key is this very string
    int status;           // -1 never set, 1 or 2 playing, -2 not playing
    GSList* fathers;      // KElt* constraints this element is a son of, in link order
    void* chunk;          // owned KTrackChunk (track) or KConstChunk (constraint)
    int number;           // index in KFile::eltArray; -1 for pending records
    int mixLaw;           // QLX_LAW_TRACK for tracks, QLX_LAW_NONE for constraints
    double* mixLawData;   // owned coefficient of QLX_LAW_UPPER, or null
    KLevel* level;        // owned level record
    char* comment;        // owned free comment, or null; pending records keep their key here
    int mute;             // 0/1
    int solo;             // 0/1
    int visible;          // 1 when the element belongs to the visible structure tree
    int color;            // colour index, -1 for none
    double pan;           // -1.0 (left) ... 1.0 (right), 0.0 centre
};

struct KTrackChunk {
    KStreamFormat* format;     // owned format of the track's audio, or null
    int stream;                // logical stream inside an interactive file; -1 for a plain file
    KElt* elt;                 // owning element
    int date;                  // start on the song timeline, frames at the track's rate
    unsigned int size;         // length of the audio in frames
    int begin;                 // reserved start offset, shown in dumps only; 0
    double* position;          // owned x, y, z spatial position
    char* audioPath;           // audio file path or QLX_IGNORE_AUDIO; owned by the track
    KEqualization* equalizer;  // owned equaliser, or null
};

struct KConstChunk {
    KElt* elt;         // owning element
    int kind;          // QLX_CONST_*
    int sonCount;      // number of sons
    int playingCount;  // number of sons whose status is > 0
    GSList* sons;      // KElt* sons in the order they were added
    void* params;      // group kinds: int[2] {min, max}; implication: implying name; equivalence: caller's
};

// Group bounds of a constraint chunk of a group kind, or null.
int* constGroupParams(KConstChunk* chunk);
// True for the kinds 10, 12 and 13.
bool isGroupKind(int kind);
// The track / constraint chunk of an element of that kind, else null.
KTrackChunk* trackChunkOf(KElt* elt);
KConstChunk* constChunkOf(KElt* elt);
// The first father whose visible flag is 1, or null.
KElt* getVisibleFather(KElt* elt);
