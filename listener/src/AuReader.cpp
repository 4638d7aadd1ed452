/*
 * Parses the fixed 24-byte AU header into a PcmLayout. The magic chooses the byte order, and every
 * later field is read in that order. The encoding number becomes a SampleCoding, and the sample
 * offset and size are recorded for checkPcmLayout to test later.
 */
#include "AuReader.h"

#include "ByteOrder.h"

#include <algorithm>
#include <climits>

namespace qlisten
{

namespace
{

constexpr size_t AU_HEADER_SIZE = 24;
// A data size of all ones: unknown, the samples run to the end of the file.
constexpr uint32_t AU_UNKNOWN_SIZE = 0xFFFFFFFF;

// Gives the SampleCoding for each encoding number the switch lists. For any other number, coding
// is left untouched and the caller reports the number.
bool codingOf(uint32_t encoding, SampleCoding& coding)
{
    switch (encoding) {
    case 1:
        coding = SampleCoding::ULaw;
        return true;
    case 2:
        coding = SampleCoding::Signed8;
        return true;
    case 3:
        coding = SampleCoding::Signed16;
        return true;
    case 4:
        coding = SampleCoding::Signed24;
        return true;
    case 5:
        coding = SampleCoding::Signed32;
        return true;
    case 6:
        coding = SampleCoding::Float32;
        return true;
    case 7:
        coding = SampleCoding::Float64;
        return true;
    case 27:
        coding = SampleCoding::ALaw;
        return true;
    default:
        return false;
    }
}

} // namespace

bool readAuLayout(const uint8_t* bytes, size_t size, PcmLayout& layout, std::string& error)
{
    if (size < AU_HEADER_SIZE) {
        error = "the AU file's header is truncated";
        return false;
    }
    // Any four bytes other than ".snd" select little-endian order.
    const bool bigEndian = isTag(bytes, ".snd");
    const uint32_t dataOffset = readU32(bytes + 4, bigEndian);
    const uint32_t dataSize = readU32(bytes + 8, bigEndian);
    const uint32_t encoding = readU32(bytes + 12, bigEndian);
    if (!codingOf(encoding, layout.coding)) {
        error = "the AU file's encoding " + std::to_string(encoding) + " cannot be played";
        return false;
    }
    // The offset must lie after the fixed header and no further than the end, which keeps size -
    // dataOffset below from wrapping.
    if (dataOffset < AU_HEADER_SIZE || dataOffset > size) {
        error = "the AU file's samples do not start inside it";
        return false;
    }
    layout.bigEndian = bigEndian;
    layout.rate = readU32(bytes + 16, bigEndian);
    // Clamped so that a huge channel field cannot become negative as an int.
    layout.channels = static_cast<int>(std::min<uint32_t>(readU32(bytes + 20, bigEndian), INT_MAX));
    layout.dataOffset = dataOffset;
    // With 1000 bytes, offset 24 and a size of all ones, dataSize is 976. A stated size is kept as
    // it is, even when it runs past the end.
    layout.dataSize = dataSize == AU_UNKNOWN_SIZE ? size - dataOffset : dataSize;
    return true;
}

} // namespace qlisten
