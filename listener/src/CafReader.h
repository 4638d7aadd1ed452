// CAF files (Core Audio Format): linear PCM of 8 to 32 bits and floats of
// 32 and 64 bits in either byte order, A-law and u-law.
#pragma once

#include "PcmDecoder.h"

namespace qlisten
{

// Reads the header of the CAF file in `bytes` into `layout` (not yet
// checked against the file's size: see checkPcmLayout). False with a
// sentence in `error` naming what is wrong.
bool readCafLayout(const uint8_t* bytes, size_t size, PcmLayout& layout, std::string& error);

} // namespace qlisten
