// Rate conversion of one track's audio, shared by every path that plays or
// writes a track at another rate (interactive-file export, mix rendering,
// preview), so that they all give the same samples.
#pragma once

#include <cstdint>

// A resampling stream: frames are fed block after block and come out as one
// continuous signal, whatever the block sizes. A track of n frames at rate
// `from` gives exactly resampledLength(n, from, to) frames at rate `to`.
// Used by one thread at a time.
struct KResampler;

// Frames that n frames at rate `from` become at rate `to`: round(n * to / from).
int64_t resampledLength(int64_t frames, double from, double to);

// A stream for interleaved float frames of 1 or more channels; null on bad
// arguments or when the converter cannot be set up. maxBlock is the largest
// block a single call will be given (the output room is reserved for it).
KResampler* newResampler(double from, double to, int channels, long maxBlock);
void freeResampler(KResampler** resampler);

// Starts the stream afresh, as newly made (for a seek).
int resetResampler(KResampler* resampler);

// Feeds `frames` frames of input and points *out at the frames now ready
// (valid until the next call); returns their count, or -1 on failure.
// Feeding null (or 0 frames) ends the input: the rest comes out, the total
// trimmed or padded with silence to resampledLength of all that was fed.
// After the end the stream gives nothing until it is reset.
long resamplerProcess(KResampler* resampler, const float* in, long frames, const float** out);

// Whether a track at rate `from` must be converted to be played at `to`:
// rates within half a hertz are the same rate and are copied as they are.
bool resamplingNeeded(double from, double to);
