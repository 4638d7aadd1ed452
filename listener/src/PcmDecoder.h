// Uncompressed tracks: a complete WAV, AIFF/AIFC, AU or CAF file (as
// libsndfile writes them for the export) whose header says where its
// samples lie and how they are coded; the samples are converted to floats
// as libsndfile's float reading converts them, to the last bit.
#pragma once

#include "StemDecoder.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace qlisten
{

enum class SampleCoding {
    Signed8,
    Unsigned8, // WAV's 8-bit samples
    Signed16,
    Signed24,
    Signed32,
    Float32,
    Float64,
    ULaw,
    ALaw,
};

int bytesPerSample(SampleCoding coding);

// Where and how a sound file's samples lie, as its header gives them.
struct PcmLayout {
    SampleCoding coding = SampleCoding::Signed16;
    bool bigEndian = false;
    int channels = 0;
    double rate = 0.0;
    size_t dataOffset = 0; // from the start of the file
    size_t dataSize = 0;   // bytes of samples the header announces
};

// Checks what a header reader found against the file's size: channels and
// rate within the limits, samples inside the file. The data is cut to
// what the file holds, in whole frames, as libsndfile reads a file whose
// data chunk announces more than there is. False with a sentence in error.
bool checkPcmLayout(PcmLayout& layout, size_t fileSize, std::string& error);

class PcmDecoder final : public StemDecoder
{
public:
    // `bytes` holds the whole sound file; the layout has been checked.
    PcmDecoder(const uint8_t* bytes, const PcmLayout& layout);

    int channels() const override { return m_layout.channels; }
    double rate() const override { return m_layout.rate; }
    int64_t frames() const override { return m_frames; }
    bool seek(int64_t frame) override;
    int read(float* interleaved, int frames) override;

private:
    const uint8_t* m_data; // the first sample
    PcmLayout m_layout;
    size_t m_frameBytes;
    int64_t m_frames;
    int64_t m_position = 0;
};

// The decoder of a sound file, recognised by its first bytes; null with a
// sentence in error when the file is none of the formats or is damaged.
std::unique_ptr<StemDecoder> openPcmDecoder(const uint8_t* bytes, size_t size, std::string& error);

} // namespace qlisten
