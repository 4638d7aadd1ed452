#pragma once

#include <string>
#include <vector>

// The stems of the demo piece, synthesised: a short loop in A minor at
// 80 beats per minute (four bars, Am F C G, 12 seconds) played by a bass,
// a stereo pad, a stereo drum kit, a shaker and two lead variants.
struct DemoStem {
    std::string name;  // element name in the project
    std::string file;  // file name, 16-bit WAV
    int channels = 1;
    std::vector<float> samples; // interleaved, within [-1, 1]
};

namespace DemoStems {
constexpr int SampleRate = 44100;
constexpr double Seconds = 12.0;

// Every stem, in the order of the project's library.
std::vector<DemoStem> make();
// Writes the stem into the folder; the file's path, or "" on failure.
std::string write(const DemoStem& stem, const std::string& folder);
} // namespace DemoStems
