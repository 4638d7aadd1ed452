// Loudness of stereo or mono audio after ITU-R BS.1770 / EBU R128, measured
// by libebur128: momentary (400 ms) and short-term (3 s) loudness, integrated
// loudness and loudness range of everything fed, and true peak (4x
// oversampled). The loudness range follows EBU Tech 3342, with a short-term
// value every 100 ms, as other meters of that standard read it.
//
// Loudness is in LUFS, ranges in LU, peaks in dBTP. A channel counts as one
// loudspeaker: the same sine at full scale in both channels of a stereo
// signal reads about 0 LUFS, in a mono signal about -3 LUFS. Silence (and a
// figure not measured yet) reads QLX_LOUDNESS_SILENT.
#pragma once

#include <cmath>

struct KLoudnessMeter;

enum {
    // Momentary, short-term and true peak only: feeding never allocates, so
    // a mixing thread may feed it.
    QLX_LOUDNESS_LIVE = 1,
    // Everything: integrated loudness and loudness range too (the history
    // grows as audio is fed).
    QLX_LOUDNESS_FULL = 2,
};

constexpr double QLX_LOUDNESS_SILENT = -HUGE_VAL;

// The figures of a whole programme.
struct KLoudnessFigures {
    double integratedLufs;  // gated integrated loudness; QLX_LOUDNESS_SILENT when silent
    double loudnessRangeLu; // loudness range; 0 for a steady or too short programme
    double truePeakDbtp;    // highest true peak of every channel; QLX_LOUDNESS_SILENT when silent
};

// A meter of 1 or 2 channels at the rate (Hz), of the kind above; null for
// other channel counts, a rate outside 1 ... 768000 or lack of memory.
KLoudnessMeter* newLoudnessMeter(int channels, double rate, int kind);
// Frees the meter and clears the pointer; null is ignored.
void freeLoudnessMeter(KLoudnessMeter** meter);
// Forgets everything fed, as if new.
void resetLoudnessMeter(KLoudnessMeter* meter);

// Feeds count interleaved frames. QLX_OK, QLX_ERR_PARAM on a null meter or
// samples, QLX_ERR_MEMORY when the history cannot grow.
int addLoudnessFrames(KLoudnessMeter* meter, const float* frames, long count);

// Loudness of the last 400 ms and of the last 3 s fed.
double loudnessMomentary(KLoudnessMeter* meter);
double loudnessShortTerm(KLoudnessMeter* meter);
// Highest true peak of every channel since the start (or the last reset).
double loudnessTruePeak(KLoudnessMeter* meter);
// Integrated loudness, loudness range and true peak of everything fed
// (a QLX_LOUDNESS_FULL meter). QLX_OK, QLX_ERR_PARAM for a null or live
// meter, QLX_ERR_MEMORY.
int loudnessFigures(KLoudnessMeter* meter, KLoudnessFigures* figures);

// Measures an audio file the engine reads (every codec of openKAudioFile;
// its first two channels). QLX_OK, QLX_ERR_PARAM on null arguments,
// QLX_ERR_FORMAT when the file cannot be read or has more than 768 kHz,
// QLX_ERR_MEMORY.
int measureAudioFileLoudness(const char* path, KLoudnessFigures* figures);

// The gain in dB that brings a programme of these figures to targetLufs
// without its true peak passing ceilingDbtp: the smaller of the two moves.
// 0 for a silent programme.
double loudnessNormalizationGain(const KLoudnessFigures* figures, double targetLufs,
                                 double ceilingDbtp);
