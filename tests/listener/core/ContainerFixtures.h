// Interactive files written by hand for the container tests: Ogg pages
// with their checksum, the two layouts around a description, and the
// position scrambling, so that each test shows the bytes it is about.
#pragma once

#include "OggPages.h"
#include "Scramble.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fixture
{

using Bytes = std::vector<uint8_t>;

inline void putLe(Bytes& out, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// One page: the header, the lacing values and the body, checksum set.
inline Bytes oggPage(uint32_t serial, uint32_t sequence, uint8_t flags,
                     const std::vector<uint8_t>& lacing, const std::string& body)
{
    Bytes page = {'O', 'g', 'g', 'S', 0, flags};
    putLe(page, 0, 8); // granule position
    putLe(page, serial, 4);
    putLe(page, sequence, 4);
    putLe(page, 0, 4); // checksum, set below
    page.push_back(static_cast<uint8_t>(lacing.size()));
    page.insert(page.end(), lacing.begin(), lacing.end());
    page.insert(page.end(), body.begin(), body.end());
    const uint32_t crc = qlisten::oggCrc(page.data(), page.size());
    for (int i = 0; i < 4; ++i)
        page[22 + i] = static_cast<uint8_t>(crc >> (8 * i));
    return page;
}

// A logical stream holding the packets, each packet starting a page of its
// own, at most maxSegments lacing values a page (libogg's limit is 255).
inline Bytes oggStream(uint32_t serial, const std::vector<std::string>& packets,
                       size_t maxSegments = 255)
{
    Bytes out;
    uint32_t sequence = 0;
    for (size_t p = 0; p < packets.size(); ++p) {
        const std::string& packet = packets[p];
        // 255-byte segments, then one shorter (possibly empty) that ends it.
        std::vector<uint8_t> lacing(packet.size() / 255, 255);
        lacing.push_back(static_cast<uint8_t>(packet.size() % 255));
        size_t segment = 0, byte = 0;
        bool continued = false;
        while (segment < lacing.size()) {
            const size_t count = std::min(maxSegments, lacing.size() - segment);
            std::vector<uint8_t> pageLacing(lacing.begin() + static_cast<std::ptrdiff_t>(segment),
                                            lacing.begin() +
                                                static_cast<std::ptrdiff_t>(segment + count));
            size_t length = 0;
            for (uint8_t l : pageLacing)
                length += l;
            segment += count;
            uint8_t flags = 0;
            if (continued)
                flags |= qlisten::OGG_CONTINUED;
            if (sequence == 0)
                flags |= qlisten::OGG_FIRST;
            if (p + 1 == packets.size() && segment == lacing.size())
                flags |= qlisten::OGG_LAST;
            const Bytes page = oggPage(serial, sequence++, flags, pageLacing,
                                       packet.substr(byte, length));
            out.insert(out.end(), page.begin(), page.end());
            byte += length;
            continued = true;
        }
    }
    return out;
}

inline void append(Bytes& out, const Bytes& more)
{
    out.insert(out.end(), more.begin(), more.end());
}

// The description stream of a file with `tracks` tracks.
inline Bytes descriptionStream(const std::string& description, uint32_t tracks,
                               size_t maxSegments = 255)
{
    return oggStream(tracks, {description}, maxSegments);
}

// Vorbis layout: the description, then one stream of packets per track.
inline Bytes vorbisFile(const std::string& description,
                        const std::vector<std::vector<std::string>>& tracks)
{
    Bytes out = descriptionStream(description, static_cast<uint32_t>(tracks.size()));
    for (size_t k = 0; k < tracks.size(); ++k)
        append(out, oggStream(static_cast<uint32_t>(k), tracks[k]));
    return out;
}

// Uncompressed layout: the description, the embedded files, the index.
inline Bytes uncompressedFile(const std::string& description, const std::vector<std::string>& files)
{
    Bytes out = descriptionStream(description, static_cast<uint32_t>(files.size()));
    std::vector<uint64_t> starts;
    for (const std::string& file : files) {
        starts.push_back(out.size());
        out.insert(out.end(), file.begin(), file.end());
    }
    for (uint64_t start : starts)
        putLe(out, start, 8);
    putLe(out, files.size(), 8);
    return out;
}

// The bytes as stored on disk.
inline Bytes scrambled(Bytes plain)
{
    qlisten::scrambleBytes(plain.data(), plain.size(), 0);
    return plain;
}

} // namespace fixture
