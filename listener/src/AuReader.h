// AU files (Sun/NeXT), big-endian (".snd") or little-endian ("dns."):
// PCM of 8 to 32 bits, 32- and 64-bit floats, A-law and u-law. Raw PCM
// exports are written as AU.
#pragma once

#include "PcmDecoder.h"

namespace qlisten
{

// Reads the header of the AU file in `bytes` into `layout` (not yet
// checked against the file's size: see checkPcmLayout). False with a
// sentence in `error` naming what is wrong.
bool readAuLayout(const uint8_t* bytes, size_t size, PcmLayout& layout, std::string& error);

} // namespace qlisten
