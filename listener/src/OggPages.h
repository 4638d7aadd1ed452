// Ogg pages read in place from a byte buffer: the page header's fields,
// where its lacing values and body lie, and its checksum checked. Nothing
// here follows packets or streams; the container reader does.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qlisten
{

// The 27 bytes every page header has before its lacing values.
constexpr size_t OGG_HEADER_SIZE = 27;

// Header type flags.
constexpr uint8_t OGG_CONTINUED = 0x01; // the first packet goes on from the previous page
constexpr uint8_t OGG_FIRST = 0x02;     // the first page of its logical stream
constexpr uint8_t OGG_LAST = 0x04;      // the last page of its logical stream

struct OggPage {
    size_t offset = 0;     // of the capture pattern in the buffer
    size_t size = 0;       // header, lacing values and body
    size_t bodyOffset = 0; // in the buffer
    size_t bodySize = 0;
    uint8_t flags = 0;
    int64_t granule = 0;
    uint32_t serial = 0;
    uint32_t sequence = 0;
    int segments = 0;
    const uint8_t* lacing = nullptr; // `segments` values, inside the buffer
};

enum class PageStatus {
    Ok,
    NoCapture,   // no "OggS" at the offset
    Truncated,   // the page ends past the end of the buffer
    BadVersion,  // a stream structure version other than 0
    BadChecksum, // the stored CRC is not the page's
};

// Reads the page that starts at `offset` of the buffer. `page` is filled
// as far as the header could be read (serial and sequence for a checksum
// failure), whatever the status.
PageStatus readOggPage(const uint8_t* bytes, size_t size, size_t offset, OggPage& page);

// Ogg's CRC-32 (polynomial 0x04C11DB7, initial value 0, not reflected, no
// final xor) of `size` bytes, carried on from `crc`.
uint32_t oggCrc(const uint8_t* data, size_t size, uint32_t crc = 0);

} // namespace qlisten
