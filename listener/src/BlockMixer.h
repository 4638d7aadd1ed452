// Mixing blocks: a stem's block added into the interleaved stereo mix at
// steady or gliding gains, the glide that keeps a gain change from
// clicking, and the master gains applied to the mixed block. Sums are
// never clipped here.
//
// The sums are written once for 1 and 2 source channels, four frames at a
// time with SSE2 where the build has it and one at a time elsewhere (the
// WebAssembly build) and for the last few. Each output sample goes through
// the same multiplications and additions either way, so the mix does not
// depend on the path taken. Peaks are maxima of magnitudes, which are
// exact. Nothing here allocates or locks.
#pragma once

#include <climits>

namespace qlisten
{

// Peak magnitudes of a block, left and right (a mono source's are equal).
struct Peaks {
    float left = 0.0f;
    float right = 0.0f;
};

// The path a sum takes: Fastest uses SSE2 where the build has it, Plain
// goes one frame at a time (as every build without SSE2 does). Both give
// the same sums, to the bit.
enum class MixPath { Fastest, Plain };

// out (2 x frames floats) += a block of 1 or 2 channels (a mono source
// feeds both sides) x steady gains. Gives the source's own peaks, before
// the gains.
Peaks addSteady(const float* samples, int channels, float* out, int frames, float left, float right,
                MixPath path = MixPath::Fastest);
// out += a block x gains gliding by `delta` a frame: frame i (from 0) is
// scaled by from + delta x (i + 1). Gives the peaks of what was added.
Peaks addGliding(const float* samples, int channels, float* out, int frames, float fromLeft,
                 float fromRight, float deltaLeft, float deltaRight,
                 MixPath path = MixPath::Fastest);

// A glide as long as the block it starts in: the program's rule.
constexpr int RAMP_WHOLE_BLOCK = INT_MAX;
// Frames of a glide lasting `seconds` at the rate: at least 1.
int rampFrames(double rate, double seconds);

// Gains from block to block, for one stem or for the master. The first
// block (and the first after reset()) takes its gains at once; a later one
// whose gains differ from the last block's glides linearly from those to
// its own over min(ramp, frames) frames, then holds them. With a ramp of
// RAMP_WHOLE_BLOCK the glide lasts the whole block, which is what the
// authoring program's preview and renders do; a glide of fixed length
// (rampFrames) sounds alike whatever the block size.
class GainRamp
{
public:
    // Adds a stem's block (1 or 2 channels) into out at gains {left,
    // right}; nothing is added while the gains are 0 and were 0. Gives the
    // peaks of what was added.
    Peaks add(const float* samples, int channels, float* out, int frames, float left, float right,
              int ramp = RAMP_WHOLE_BLOCK, MixPath path = MixPath::Fastest);
    // Scales a mixed block in place by the master gains {left, right}.
    // Gives the peaks of the result.
    Peaks scale(float* out, int frames, float left, float right, int ramp = RAMP_WHOLE_BLOCK);
    // The next block takes its gains at once.
    void reset();

private:
    // Moves to the block's gains; gives where the block starts from.
    void begin(float left, float right, float& fromLeft, float& fromRight);

    float m_left = -1.0f; // gains of the last block; negative before the first
    float m_right = -1.0f;
};

} // namespace qlisten
