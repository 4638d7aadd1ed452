// AIFF and AIFC files: big-endian PCM of 8 to 32 bits, and the AIFC
// codings libsndfile writes (little-endian PCM, 32- and 64-bit floats,
// A-law and u-law).
#pragma once

#include "PcmDecoder.h"

namespace qlisten
{

// Reads the header of the AIFF or AIFC file in `bytes` into `layout` (not
// yet checked against the file's size: see checkPcmLayout). False with a
// sentence in `error` naming what is wrong.
bool readAiffLayout(const uint8_t* bytes, size_t size, PcmLayout& layout, std::string& error);

} // namespace qlisten
