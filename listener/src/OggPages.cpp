/*
 * Reads one Ogg page in place from a byte buffer and computes Ogg's CRC-32 by table lookup, eight
 * bytes at a time. readOggPage checks the capture pattern and the buffer length, then reads the
 * header fields. It sums the lacing values to find the body, then checks the stored checksum by
 * passing the header, four zero bytes for the checksum field and the rest of the page through
 * oggCrc in turn. The tables are built at compile time.
 */
#include "OggPages.h"

#include <array>
#include <cstring>

namespace qlisten
{

namespace
{

using CrcTables = std::array<std::array<uint32_t, 256>, 8>;

// tables[k][b]: the CRC of byte b followed by k zero bytes. Eight bytes are
// folded at a time: the checksum of a whole file costs little beside
// reading it.
constexpr CrcTables makeCrcTables()
{
    CrcTables tables{};
    for (uint32_t b = 0; b < 256; ++b) {
        // The CRC is not reflected, so the byte enters at the top of the register; eight shifts
        // with the polynomial give the CRC of that byte alone.
        uint32_t r = b << 24;
        for (int i = 0; i < 8; ++i)
            r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
        tables[0][b] = r;
    }
    for (size_t k = 1; k < tables.size(); ++k)
        for (uint32_t b = 0; b < 256; ++b) {
            const uint32_t previous = tables[k - 1][b];
            // Appending one zero byte shifts the register left by eight, and the byte pushed out
            // of the top is folded back in through table 0.
            tables[k][b] = (previous << 8) ^ tables[0][previous >> 24];
        }
    return tables;
}

constexpr CrcTables CRC_TABLES = makeCrcTables();

uint32_t readLe32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint32_t readBe32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | static_cast<uint32_t>(p[3]);
}

} // namespace

uint32_t oggCrc(const uint8_t* data, size_t size, uint32_t crc)
{
    const auto& t = CRC_TABLES;
    while (size >= 8) {
        // The register is xored into the next four bytes read big-endian, since its top byte meets
        // the next data byte first. Each of the eight bytes then uses the table for the number of
        // bytes that follow it, from t[7] for the first down to t[0] for the last.
        const uint32_t high = crc ^ readBe32(data);
        const uint32_t low = readBe32(data + 4);
        crc = t[7][high >> 24] ^ t[6][(high >> 16) & 0xFF] ^ t[5][(high >> 8) & 0xFF] ^
              t[4][high & 0xFF] ^ t[3][low >> 24] ^ t[2][(low >> 16) & 0xFF] ^
              t[1][(low >> 8) & 0xFF] ^ t[0][low & 0xFF];
        data += 8;
        size -= 8;
    }
    // The remaining fewer than eight bytes are folded one at a time.
    while (size-- > 0)
        crc = (crc << 8) ^ t[0][(crc >> 24) ^ *data++];
    return crc;
}

PageStatus readOggPage(const uint8_t* bytes, size_t size, size_t offset, OggPage& page)
{
    page = OggPage{};
    page.offset = offset;
    // offset > size is tested first so that size - offset cannot wrap around for an offset past
    // the end.
    if (offset > size || size - offset < 4 || std::memcmp(bytes + offset, "OggS", 4) != 0)
        return PageStatus::NoCapture;
    const size_t left = size - offset;
    if (left < OGG_HEADER_SIZE)
        return PageStatus::Truncated;
    const uint8_t* header = bytes + offset;
    page.flags = header[5];
    uint64_t granule = 0;
    // The granule position is eight little-endian bytes at 6 to 13, assembled from the highest
    // byte down.
    for (int i = 7; i >= 0; --i)
        granule = granule << 8 | header[6 + i];
    page.granule = static_cast<int64_t>(granule);
    page.serial = readLe32(header + 14);
    page.sequence = readLe32(header + 18);
    page.segments = header[26];
    // The version is tested only after the fields are read, so the page carries them for
    // BadVersion too.
    if (header[4] != 0)
        return PageStatus::BadVersion;
    const size_t headerSize = OGG_HEADER_SIZE + static_cast<size_t>(page.segments);
    if (left < headerSize)
        return PageStatus::Truncated;
    page.lacing = header + OGG_HEADER_SIZE;
    size_t body = 0;
    // Each lacing value is 0 to 255, so a body holds at most 255 × 255 bytes.
    for (int i = 0; i < page.segments; ++i)
        body += page.lacing[i];
    if (left - headerSize < body)
        return PageStatus::Truncated;
    page.bodyOffset = offset + headerSize;
    page.bodySize = body;
    page.size = headerSize + body;
    // The checksum is computed with its own four bytes taken as zeros.
    static constexpr uint8_t zeros[4] = {0, 0, 0, 0};
    uint32_t crc = oggCrc(header, 22);
    crc = oggCrc(zeros, 4, crc);
    // From byte 26, the segment count, to the end of the page: page.size - 26 bytes covering
    // count, lacing values and body.
    crc = oggCrc(header + 26, page.size - 26, crc);
    return crc == readLe32(header + 22) ? PageStatus::Ok : PageStatus::BadChecksum;
}

} // namespace qlisten
