// Channel conversion with pan gains, and linear resampling, used when
// tracks are written into an interactive file.
#pragma once

// Converts frames of interleaved input (1 or 2 channels) to 1 or 2 output
// channels, applying the pan gains {left, right} (not for 1 -> 1). The
// planar form writes one buffer per output channel. Returns 1, or 0 with
// a message for other channel counts.
int convertChannelsPlanar(float** output, int outChannels, const float* input, int inChannels,
                          long frames, const double gains[2]);
int convertChannelsInterleaved(float* output, int outChannels, const float* input,
                               int inChannels, long frames, const double gains[2]);

// Linear resampling of interleaved frames (1 or 2 channels) from rate
// `from` to rate `to`: floor((n - 1) * to / from + 1) frames. A new
// qlx_malloc buffer, or null for other channel counts or bad arguments.
float* resampleLinear(double from, const float* samples, long frames, double to, long* outFrames,
                      int channels);
// The same on 16-bit samples: ceil(n * to / from) frames, values truncated.
short* resampleLinearShort(double from, const short* samples, long frames, double to,
                           long* outFrames, int channels);
