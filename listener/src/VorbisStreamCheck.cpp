#include "VorbisStreamCheck.h"

#include "ByteOrder.h"
#include "OggPages.h"

#include <vector>

namespace qlisten
{

namespace
{

// More comments than any tagger writes; stb_vorbis keeps a pointer for each.
constexpr uint64_t MAX_COMMENTS = 65536;

// The comment header: "\x03vorbis", the vendor string, the comments, each
// a 32-bit length and its bytes, all inside the packet.
bool commentHeaderFits(const std::vector<uint8_t>& packet)
{
    const uint64_t size = packet.size();
    if (size < 11 || packet[0] != 3 ||
        std::string(packet.begin() + 1, packet.begin() + 7) != "vorbis")
        return true; // not a comment header: stb_vorbis refuses it itself
    uint64_t offset = 7;
    const auto lengthFits = [&] {
        if (size - offset < 4)
            return false;
        const uint64_t length = readU32(packet.data() + offset, false);
        offset += 4;
        if (size - offset < length)
            return false;
        offset += length;
        return true;
    };
    if (!lengthFits() || size - offset < 4)
        return false;
    const uint64_t comments = readU32(packet.data() + offset, false);
    offset += 4;
    if (comments > MAX_COMMENTS)
        return false;
    for (uint64_t i = 0; i < comments; ++i)
        if (!lengthFits())
            return false;
    return true;
}

} // namespace

bool checkVorbisStream(const uint8_t* bytes, size_t size, int64_t& frames, std::string& error)
{
    if (size == 0) {
        error = "the Vorbis track is empty";
        return false;
    }
    size_t offset = 0;
    uint32_t serial = 0;
    frames = 0;
    // The packets are followed up to the comment header, the second.
    int packet = 0;
    std::vector<uint8_t> comment;
    for (uint32_t number = 0; offset < size; ++number) {
        OggPage page;
        const PageStatus status = readOggPage(bytes, size, offset, page);
        const std::string where =
            "page " + std::to_string(number) + " (byte " + std::to_string(offset) + ")";
        if (status != PageStatus::Ok) {
            error = std::string("the Vorbis track is ") +
                    (status == PageStatus::Truncated ? "truncated" : "damaged") + " in " + where;
            return false;
        }
        if (number == 0)
            serial = page.serial;
        if (page.serial != serial) {
            error = "the Vorbis track mixes two streams from " + where;
            return false;
        }
        // -1: no packet ends on this page.
        if (page.granule != -1) {
            if (page.granule < frames) {
                error = "the Vorbis track's positions go back in " + where;
                return false;
            }
            frames = page.granule;
        }
        size_t body = page.bodyOffset;
        for (int s = 0; s < page.segments && packet < 2; ++s) {
            if (packet == 1)
                comment.insert(comment.end(), bytes + body, bytes + body + page.lacing[s]);
            body += page.lacing[s];
            if (page.lacing[s] < 255)
                ++packet;
        }
        offset += page.size;
    }
    if (!commentHeaderFits(comment)) {
        error = "the Vorbis track's comment header is damaged";
        return false;
    }
    return true;
}

} // namespace qlisten
