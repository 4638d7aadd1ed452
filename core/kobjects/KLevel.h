// Level records, steps and gains, mix laws, pan law, master level and pan.
//
// Levels move in integer steps of a logarithmic scale: a step s stands for
// the gain 2^(s/30), so 30 steps double the gain (about 0.2 dB a step).
// Step 0 is unity, -240 the floor (treated as silence by the readers) and 60
// the ceiling (gain 4.0). A track's step stays within [-240, 60]; constraints
// have no bound. An element's effective gain is its own gain multiplied by
// the effective gain of its visible father, so a group's fader scales
// everything below it.
//
// The conversions, the rule by which a mix's stored gain becomes a step and
// the pan law are the listener core's (listener/src/Levels.h), so that the
// program and the listener turn a piece's levels into the same gains.
#pragma once

struct KElt;
struct KFile;
struct KMix;

enum {
    QLX_STEP_MIN = -240,
    QLX_STEP_MAX = 60,
    QLX_STEPS_PER_DOUBLING = 30,
    // setLevelRange: leave this bound as it is.
    QLX_RANGE_UNCHANGED = 1000000,
};

// Mix-law codes (KElt::mixLaw, with KElt::mixLawData).
enum {
    QLX_LAW_NONE = 0,     // "-"
    QLX_LAW_TRACK = 10,   // "T"
    QLX_LAW_BALANCE = 21, // "BALANCE"
    QLX_LAW_EQUIV = 22,   // "EQUIV"
    QLX_LAW_UPPER = 23,   // "UPPER (%.2f)", data: one double coefficient
};

// Level record; every element owns one.
struct KLevel {
    double effectiveGain; // own gain x the visible father's effective gain; 1.0
    double gain;          // own gain = 2^(step/30); 1.0
    double defaultGain;   // gain of the default step; 1.0
    double gainMin;       // lower end of the linear gain range; 0.0
    double gainMax;       // upper end of the linear gain range; 4.0
    int reserved;         // 0
    int step;             // current level step; 0
    int defaultStep;      // default level step; 0
    int stepMin;          // lowest allowed step; -240
    int stepMax;          // highest allowed step; 60
};

// 2^(step/30).
double gainOfStep(int step);
// -240 for a gain of 0.0; otherwise 30 x log2(gain), rounded to the nearest step.
int stepOfGain(double gain);

// A record with the defaults above; null on memory failure.
KLevel* newLevel();
// A field-by-field copy; null for a null source or on memory failure.
KLevel* copyLevel(const KLevel* source);
// Frees the record and clears the pointer.
void freeLevel(KLevel** level);

// Moves the element's step by delta and refreshes the effective gains of the
// element and, for a constraint, of everything below it. A track step that
// would leave [-240, 60] is refused with a warning and nothing changes.
void changeLevel(KElt* elt, int delta);

// Sets the allowed step range; QLX_RANGE_UNCHANGED leaves a bound as it is.
// Returns 1; -1 element not found; -2 only a max given and it is unchanged
// too or, for a track, above 60; -3 only a min given and, for a track, below
// -240; -4 both given and min > max or, for a track, outside [-240, 60].
// The current step is not moved into the new range.
int setLevelRange(KFile* file, const char* name, int minStep, int maxStep);
// Sets the default gain. Returns 1, -1 when the element is not found.
int setDefaultGain(KFile* file, const char* name, double gain);
// Sets the default step and its gain.
void setDefaultStep(KElt* elt, int step);
// Fields of the element's level record; 0 when the element is missing.
int getLevelStep(KFile* file, const char* name);
int getDefaultStep(KFile* file, const char* name);
int getMinStep(KFile* file, const char* name);
int getMaxStep(KFile* file, const char* name);

// Sets the element's mix law. Law 0 suits every element; a track takes only
// law 10; a group constraint (kinds 10, 12, 13) any law when its max play
// count is at least 2; an implication or equivalence only law 23. When
// accepted, the law data block is taken over (allocated with qlx_malloc).
// Returns 1 accepted, 0 refused (the data stays the caller's), -1 not found.
int setMixLaw(KFile* file, const char* name, int law, double* lawData);
// Display text of a law: "-", "T", "BALANCE", "EQUIV", "UPPER (x.xx)" or
// "unknown law", written into buffer (of size bytes); returns buffer.
const char* mixLawText(int law, const double* lawData, char* buffer, int size);

// For every playing element (by number) moves its step to the gain stored
// in the mix: its default step when the mix stores none (or a negative
// gain), -240 for 0.0. Returns 1, -101 on bad arguments.
int applyMixLevels(KFile* file, KMix* mix);
// Every element: gain 0.0 and step -240.
void resetAllLevels(KFile* file);

// Multiplies gains[0] (left) and gains[1] (right) by the pan attenuations of
// the element and of each visible ancestor: pan p > 0 attenuates the left by
// (1 - p), p < 0 the right by (1 + p). Returns 1, 0 when the element is
// neither a track nor visible.
int getPanGains(KElt* elt, double gains[2]);

// Master gain (linear) and pan of the document; pan is clamped to [-1, 1].
void setMasterLevel(KFile* file, double gain);
double getMasterLevel(KFile* file); // 1.0 without a document
void setMasterPan(KFile* file, double pan);
double getMasterPan(KFile* file); // 0.0 without a document
