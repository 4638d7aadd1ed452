/*
 * Writes a 44-byte header with a zero length when opened, then appends raw float samples. At
 * finish it rewrites the header with the real length, syncs, and renames the ".part" file over the
 * target. The destructor removes an unfinished temporary file, so only finish can make the target
 * appear.
 */
#include "WavWriter.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace
{

void put16(unsigned char* at, uint32_t value)
{
    // Little-endian, low byte first, as the WAV format stores its numbers.
    at[0] = value & 0xff;
    at[1] = (value >> 8) & 0xff;
}

void put32(unsigned char* at, uint32_t value)
{
    put16(at, value & 0xffff);
    put16(at + 2, value >> 16);
}

} // namespace

// The rate is rounded to the nearest whole number: 44099.6 gives 44100.
WavWriter::WavWriter(const std::string& path, int channels, double rate)
    : m_path(path), m_temporary(path + ".part"), m_channels(channels),
      m_rate(static_cast<uint32_t>(rate + 0.5))
{
    m_file = std::fopen(m_temporary.c_str(), "wb");
    if (!m_file) {
        m_error = "cannot write " + m_temporary + ": " + std::strerror(errno);
        return;
    }
    // A header failure leaves m_error set and isOpen false, and the partial file is removed.
    if (!writeHeader()) {
        std::fclose(m_file);
        m_file = nullptr;
        std::remove(m_temporary.c_str());
    }
}

WavWriter::~WavWriter()
{
    if (m_file) {
        std::fclose(m_file);
        std::remove(m_temporary.c_str());
    }
}

bool WavWriter::writeHeader()
{
    // Four bytes per float sample. The RIFF size is 36 plus the data, so data above 0xffffffff -
    // 36 bytes would overflow its 32-bit field.
    const uint64_t bytes = m_frames * static_cast<uint64_t>(m_channels) * 4;
    if (bytes > 0xffffffffULL - 36) {
        m_error = "the render is too long for a WAV file";
        return false;
    }
    unsigned char header[44];
    std::memcpy(header, "RIFF", 4);
    put32(header + 4, static_cast<uint32_t>(36 + bytes));
    std::memcpy(header + 8, "WAVEfmt ", 8);
    put32(header + 16, 16);
    put16(header + 20, 3); // IEEE float
    put16(header + 22, static_cast<uint32_t>(m_channels));
    put32(header + 24, m_rate);
    // Example: for two channels at 48000 Hz the byte rate is 384000, and the block size below is 8
    // bytes per frame.
    put32(header + 28, m_rate * static_cast<uint32_t>(m_channels) * 4);
    put16(header + 32, static_cast<uint32_t>(m_channels) * 4);
    put16(header + 34, 32);
    std::memcpy(header + 36, "data", 4);
    put32(header + 40, static_cast<uint32_t>(bytes));
    // Seeking to the start lets finish write the real header over the zero-length one written at
    // opening.
    if (std::fseek(m_file, 0, SEEK_SET) != 0 || std::fwrite(header, 1, 44, m_file) != 44) {
        m_error = "cannot write " + m_temporary + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool WavWriter::write(const float* frames, int count)
{
    if (!m_file)
        return false;
    const size_t samples = static_cast<size_t>(count) * m_channels;
    // WAV is little-endian, as every machine this builds for.
    if (std::fwrite(frames, sizeof(float), samples, m_file) != samples) {
        m_error = "cannot write " + m_temporary + ": " + std::strerror(errno);
        return false;
    }
    m_frames += count;
    return true;
}

bool WavWriter::finish()
{
    if (!m_file)
        return false;
    // Flushing alone leaves the data in the system's buffers; fsync asks that it reach the disk
    // before the rename makes it visible.
    bool ok = writeHeader() && std::fflush(m_file) == 0 && fsync(fileno(m_file)) == 0;
    // The generic message is used only when writeHeader did not already say why.
    if (!ok && m_error.empty())
        m_error = "cannot write " + m_temporary + ": " + std::strerror(errno);
    // fclose runs even after a failure, and a failure of fclose also fails the result.
    ok = std::fclose(m_file) == 0 && ok;
    m_file = nullptr;
    // Renaming only a complete, closed file keeps an earlier target intact on any failure.
    if (ok && std::rename(m_temporary.c_str(), m_path.c_str()) != 0) {
        m_error = "cannot put " + m_path + " in place: " + std::strerror(errno);
        ok = false;
    }
    if (!ok)
        std::remove(m_temporary.c_str());
    return ok;
}
