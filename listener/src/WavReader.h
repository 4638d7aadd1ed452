// WAV files (RIFF, and RIFX, its big-endian form): PCM of 8 (unsigned) to
// 32 bits, IEEE floats of 32 and 64 bits, A-law and u-law, with the plain
// or the extensible format header.
#pragma once

#include "PcmDecoder.h"

namespace qlisten
{

// Reads the header of the WAV file in `bytes` into `layout` (not yet
// checked against the file's size: see checkPcmLayout). False with a
// sentence in `error` naming what is wrong.
bool readWavLayout(const uint8_t* bytes, size_t size, PcmLayout& layout, std::string& error);

} // namespace qlisten
