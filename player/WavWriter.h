#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// Writes interleaved float frames as a 32-bit float WAV file, beside its
// target first and renamed over it when complete, so that a failed or
// interrupted render leaves any earlier file as it was.
class WavWriter
{
public:
    WavWriter(const std::string& path, int channels, double rate);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // False when the temporary file cannot be made (error() says why).
    bool isOpen() const { return m_file != nullptr; }
    bool write(const float* frames, int count);
    // Completes the header and puts the file in place; false on failure.
    bool finish();
    const std::string& error() const { return m_error; }

private:
    bool writeHeader();

    std::string m_path;
    std::string m_temporary;
    std::FILE* m_file = nullptr;
    int m_channels;
    uint32_t m_rate;
    uint64_t m_frames = 0;
    std::string m_error;
};
