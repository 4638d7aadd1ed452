/*
 * Keeps each element's level record and turns integer steps into gains through the listener core's
 * conversions, so both sides compute the same numbers. changeLevel sets a step and its gain, then
 * refreshEffectiveGain walks down the sons that take this element as their visible father,
 * multiplying gains top-down. The range, default and mix-law setters look the element up by name
 * and check what its kind allows. applyMixLevels turns a mix's stored gains into step changes
 * through changeLevel. getPanGains walks the other way, from an element up through its visible
 * fathers.
 */
#include "KLevel.h"

#include "KElt.h"
#include "KErrors.h"
#include "KFile.h"
#include "KMemory.h"
#include "KMix.h"

#include "Levels.h"

#include <cstdio>

// If the header's step constants ever differ from the listener core's, the build fails here
// instead of the two sides drifting apart.
static_assert(QLX_STEP_MIN == qlisten::STEP_MIN && QLX_STEP_MAX == qlisten::STEP_MAX &&
                  QLX_STEPS_PER_DOUBLING == qlisten::STEPS_PER_DOUBLING,
              "the engine's level scale is the listener core's");

namespace {
constexpr double DEFAULT_GAIN_MAX = 4.0; // 2^(60/30)

// Example: -1.5 becomes -1.0, 1.2 becomes 1.0, and 0.3 is kept.
double clampPan(double pan)
{
    return pan < -1.0 ? -1.0 : (pan > 1.0 ? 1.0 : pan);
}

// The father's effective gain must already be current, which holds because the walk goes from the
// changed element downwards. Example: own gain 2.0 under a father at 0.5 gives 1.0. depthBudget
// limits the recursion; when it reaches 0, the element itself is still updated but its sons are
// not.
void refreshEffectiveGain(KElt* elt, int depthBudget)
{
    KElt* father = getVisibleFather(elt);
    elt->level->effectiveGain =
        father ? elt->level->gain * father->level->effectiveGain : elt->level->gain;
    if (depthBudget <= 0)
        return;
    // Only the sons that take their gain from this element: each element
    // is reached once, through its visible father.
    if (KConstChunk* chunk = constChunkOf(elt))
        for (GSList* s = chunk->sons; s; s = s->next)
            if (auto* son = static_cast<KElt*>(s->data); getVisibleFather(son) == elt)
                refreshEffectiveGain(son, depthBudget - 1);
}
} // namespace

double gainOfStep(int step)
{
    return qlisten::gainOfStep(step);
}

int stepOfGain(double gain)
{
    return qlisten::stepOfGain(gain);
}

KLevel* newLevel()
{
    auto* level = static_cast<KLevel*>(qlx_malloc(sizeof(KLevel)));
    if (!level)
        return nullptr;
    level->effectiveGain = 1.0;
    level->gain = 1.0;
    level->defaultGain = 1.0;
    level->gainMin = 0.0;
    level->gainMax = DEFAULT_GAIN_MAX;
    level->stepMin = QLX_STEP_MIN;
    level->stepMax = QLX_STEP_MAX;
    return level;
}

KLevel* copyLevel(const KLevel* source)
{
    if (!source)
        return nullptr;
    auto* level = static_cast<KLevel*>(qlx_malloc(sizeof(KLevel)));
    if (level)
        *level = *source;
    return level;
}

void freeLevel(KLevel** level)
{
    if (!level || !*level)
        return;
    qlx_free(*level);
    *level = nullptr;
}

// Only tracks are checked, and only against isTrackStep; the record's stepMin and stepMax are not
// consulted, and constraints take any step. Example: step 0 with delta -30 gives gain 0.5.
void changeLevel(KElt* elt, int delta)
{
    if (!elt || !elt->level)
        return;
    KLevel* level = elt->level;
    int target = level->step + delta;
    if (elt->kind == QLX_ELT_TRACK && !qlisten::isTrackStep(target)) {
        kError("!!! WARNING changeLevel (%s) : incorrect level value !!!\n", elt->name);
        kError("     %1.3f <= (%1.3f + %1.3f = %1.3f) <= %1.3f\n",
               static_cast<double>(QLX_STEP_MIN), static_cast<double>(level->step),
               static_cast<double>(delta), static_cast<double>(target),
               static_cast<double>(QLX_STEP_MAX));
        return;
    }
    // The step and gain are written only after the check passes, so a refused move leaves both
    // untouched.
    level->step = target;
    level->gain = gainOfStep(target);
    // The whole subtree takes the new effective gain (a group's sons are
    // refreshed with a zero change).
    refreshEffectiveGain(elt, 4096);
}

// The kind checks apply to tracks only; a constraint accepts any bounds, subject only to min <=
// max when both are given. Example: a track with (QLX_RANGE_UNCHANGED, 80) returns -2, and (-300,
// 0) returns -4.
int setLevelRange(KFile* file, const char* name, int minStep, int maxStep)
{
    KElt* elt = getElt(file, name);
    if (!elt || !elt->level)
        return -1;
    bool track = elt->kind == QLX_ELT_TRACK;
    KLevel* level = elt->level;
    if (minStep == QLX_RANGE_UNCHANGED) {
        if (maxStep == QLX_RANGE_UNCHANGED || (track && maxStep > QLX_STEP_MAX))
            return -2;
        level->stepMax = maxStep;
    } else if (maxStep == QLX_RANGE_UNCHANGED) {
        if (track && minStep < QLX_STEP_MIN)
            return -3;
        level->stepMin = minStep;
    } else {
        if (minStep > maxStep || (track && (minStep < QLX_STEP_MIN || maxStep > QLX_STEP_MAX)))
            return -4;
        level->stepMin = minStep;
        level->stepMax = maxStep;
    }
    return QLX_OK;
}

// Only the gain is written, so defaultStep can disagree with it afterwards; setDefaultStep sets
// both together.
int setDefaultGain(KFile* file, const char* name, double gain)
{
    KElt* elt = getElt(file, name);
    if (!elt || !elt->level)
        return -1;
    elt->level->defaultGain = gain;
    return QLX_OK;
}

void setDefaultStep(KElt* elt, int step)
{
    if (!elt || !elt->level)
        return;
    elt->level->defaultStep = step;
    elt->level->defaultGain = gainOfStep(step);
}

namespace {
const KLevel* levelOf(KFile* file, const char* name)
{
    KElt* elt = getElt(file, name);
    return elt ? elt->level : nullptr;
}
} // namespace

int getLevelStep(KFile* file, const char* name)
{
    const KLevel* level = levelOf(file, name);
    return level ? level->step : 0;
}

int getDefaultStep(KFile* file, const char* name)
{
    const KLevel* level = levelOf(file, name);
    return level ? level->defaultStep : 0;
}

int getMinStep(KFile* file, const char* name)
{
    const KLevel* level = levelOf(file, name);
    return level ? level->stepMin : 0;
}

int getMaxStep(KFile* file, const char* name)
{
    const KLevel* level = levelOf(file, name);
    return level ? level->stepMax : 0;
}

// A group constraint accepts any law once params[1] is at least 2, and an element of another kind
// accepts only law 0. On refusal nothing is touched. Passing the block already held does not free
// it before it is stored again.
int setMixLaw(KFile* file, const char* name, int law, double* lawData)
{
    KElt* elt = getElt(file, name);
    if (!elt)
        return -1;
    bool accepted = false;
    if (law == QLX_LAW_NONE) {
        accepted = true;
    } else if (elt->kind == QLX_ELT_TRACK) {
        accepted = law == QLX_LAW_TRACK;
    } else if (KConstChunk* chunk = constChunkOf(elt)) {
        if (isGroupKind(chunk->kind))
            accepted = chunk->params && static_cast<int*>(chunk->params)[1] >= 2;
        else if (chunk->kind == QLX_CONST_IMPL || chunk->kind == QLX_CONST_EQUIV)
            accepted = law == QLX_LAW_UPPER;
    }
    if (!accepted)
        return 0;
    if (elt->mixLawData != lawData)
        qlx_free(elt->mixLawData);
    elt->mixLaw = law;
    elt->mixLawData = lawData;
    return QLX_OK;
}

// snprintf truncates to size bytes, and UPPER without data shows the coefficient 1.00.
const char* mixLawText(int law, const double* lawData, char* buffer, int size)
{
    switch (law) {
    case QLX_LAW_NONE: snprintf(buffer, size, "-"); break;
    case QLX_LAW_TRACK: snprintf(buffer, size, "T"); break;
    case QLX_LAW_BALANCE: snprintf(buffer, size, "BALANCE"); break;
    case QLX_LAW_EQUIV: snprintf(buffer, size, "EQUIV"); break;
    case QLX_LAW_UPPER: snprintf(buffer, size, "UPPER (%.2f)", lawData ? *lawData : 1.0); break;
    default: snprintf(buffer, size, "unknown law"); break;
    }
    return buffer;
}

// Walks the element array in order and skips any slot that is null, has a status of 0 or below, or
// has no level. The target step is passed as a delta, so a track step outside the allowed range is
// refused by changeLevel with its warning.
int applyMixLevels(KFile* file, KMix* mix)
{
    if (!file || !mix)
        return QLX_ERR_PARAM;
    for (int i = 0; i < file->eltCount; ++i) {
        KElt* elt = file->eltArray[i];
        if (!elt || elt->status <= 0 || !elt->level)
            continue;
        // stepOfStoredGain falls back to the element's default step when the mix holds no usable
        // gain.
        const int step =
            qlisten::stepOfStoredGain(getMixEltLevel(mix, elt->name), elt->level->defaultStep);
        changeLevel(elt, step - elt->level->step);
    }
    return QLX_OK;
}

// The effective gain is left as it was; only the next changeLevel recomputes it.
void resetAllLevels(KFile* file)
{
    for (int i = 0; file && i < file->eltCount; ++i)
        if (KElt* elt = file->eltArray[i]; elt && elt->level) {
            elt->level->gain = 0.0;
            elt->level->step = QLX_STEP_MIN;
        }
}

// The caller must fill gains first, since each level only multiplies them. Example: {1, 1} with a
// single pan of 0.5 gives {0.5, 1}. The budget stops the upward walk after 4096 elements.
int getPanGains(KElt* elt, double gains[2])
{
    if (!elt || !gains || (elt->kind != QLX_ELT_TRACK && elt->visible != 1))
        return 0;
    int budget = 4096;
    for (KElt* e = elt; e && budget-- > 0; e = getVisibleFather(e))
        qlisten::applyPan(e->pan, gains);
    return QLX_OK;
}

// The gain is stored unchecked, while setMasterPan clamps its value.
void setMasterLevel(KFile* file, double gain)
{
    if (file)
        file->masterLevel = gain;
}

double getMasterLevel(KFile* file)
{
    return file ? file->masterLevel : 1.0;
}

void setMasterPan(KFile* file, double pan)
{
    if (file)
        file->masterPan = clampPan(pan);
}

double getMasterPan(KFile* file)
{
    return file ? file->masterPan : 0.0;
}
