// Vorbis tracks: one Ogg Vorbis logical stream, decoded from memory by
// stb_vorbis.
//
// The stream's pages are checked whole (capture pattern, checksum, one
// serial number, granule positions that never go back) before stb_vorbis
// sees them, and stb_vorbis works in an arena of bounded size, so that a
// damaged or crafted stream ends in an error rather than in a crash or an
// allocation without bound. A packet that decodes to nothing ends the
// track there.
//
// stb_vorbis and libvorbis compute the same transforms in a different
// order: their float samples differ by a few units in the last place
// (about -130 dB of full scale at the peak), far below what 16 bits
// resolve. Samples beyond full scale come as they are, as libvorbis's
// float decoding gives them.
#pragma once

#include "StemDecoder.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace qlisten
{

// The decoder of the Ogg Vorbis stream in `bytes` (its pages and nothing
// else); null with a sentence in error naming what is wrong.
std::unique_ptr<StemDecoder> openVorbisDecoder(const uint8_t* bytes, size_t size,
                                               std::string& error);

} // namespace qlisten
