// What a Vorbis track must be before stb_vorbis reads it: whole Ogg pages
// of one logical stream with their checksums, granule positions that never
// go back, and the header fields stb_vorbis takes on trust (the lengths in
// the comment header, which it would otherwise follow out of its memory).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qlisten
{

// True when the stream in `bytes` passes; `frames` is then its last
// granule position (the track's length). False with a sentence in `error`
// naming the fault and where it lies.
bool checkVorbisStream(const uint8_t* bytes, size_t size, int64_t& frames, std::string& error);

} // namespace qlisten
