// Fuzz target: the listener core reads an interactive file, its container
// then the description it carries. The input is either a plain container
// (as the corpus holds interactive files), or, when it does not begin with
// an Ogg page, a description text, which is put in a description-only
// container here; either is scrambled as it lies on disk. For half of the
// containers (the last byte odd) the pages' checksums are set first, so that
// changes to what the pages carry reach the description reader instead of
// stopping at a checksum.
#include "../tests/listener/core/ContainerFixtures.h"
#include "Container.h"
#include "Description.h"
#include "OggPages.h"
#include "Scramble.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// Gives every whole page from the start, one after the other, its checksum.
void setChecksums(std::vector<uint8_t>& bytes)
{
    size_t offset = 0;
    qlisten::OggPage page;
    for (;;) {
        const auto status = qlisten::readOggPage(bytes.data(), bytes.size(), offset, page);
        if (status != qlisten::PageStatus::Ok && status != qlisten::PageStatus::BadChecksum)
            return;
        for (int i = 0; i < 4; ++i)
            bytes[offset + 22 + i] = 0;
        const uint32_t crc = qlisten::oggCrc(bytes.data() + offset, page.size);
        for (int i = 0; i < 4; ++i)
            bytes[offset + 22 + i] = static_cast<uint8_t>(crc >> (8 * i));
        offset += page.size;
    }
}

[[noreturn]] void broken(const char* what)
{
    fprintf(stderr, "ListenerFuzz: %s\n", what);
    abort();
}

// What a reader that said yes promises its callers.
void checkContainer(const qlisten::Container& c, size_t size)
{
    if (c.bytes.size() != size || c.description.size() > size)
        broken("the container is not the file");
    size_t end = 0;
    for (const qlisten::StreamRange& r : c.streams) {
        if (r.size == 0 || r.offset < end || r.offset > size || r.size > size - r.offset)
            broken("a stream lies outside the file or over another");
        end = r.offset + r.size;
    }
}

void checkPiece(const qlisten::Piece& p)
{
    for (size_t i = 0; i < p.elements.size(); ++i) {
        const qlisten::Element& e = p.elements[i];
        if (p.elementIndex(e.name) != static_cast<int>(i))
            broken("an element name is not unique or not indexed");
        for (const std::string& son : e.sons)
            if (p.elementIndex(son) < 0)
                broken("a son is no element");
    }
    if (p.defaultMix < -1 || p.defaultMix >= static_cast<int>(p.mixes.size()))
        broken("the default mix is out of range");
    for (const qlisten::Mix& m : p.mixes)
        for (const std::string& track : m.tracks) {
            const int t = p.elementIndex(track);
            if (t < 0 || !p.elements[static_cast<size_t>(t)].isTrack)
                broken("a mix names a track the piece does not have");
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> bytes;
    if (size >= 4 && memcmp(data, "OggS", 4) == 0) {
        bytes.assign(data, data + size);
        if (data[size - 1] & 1)
            setChecksums(bytes);
    } else {
        bytes = fixture::descriptionStream(std::string(reinterpret_cast<const char*>(data), size), 0);
    }
    const size_t fileSize = bytes.size();
    qlisten::scrambleBytes(bytes.data(), bytes.size(), 0);
    qlisten::Container container;
    std::string error;
    if (!qlisten::readContainer(std::move(bytes), container, error)) {
        if (error.empty())
            broken("a refusal without a sentence");
        return 0;
    }
    checkContainer(container, fileSize);
    qlisten::Piece piece;
    if (qlisten::readDescription(container.description, piece, error))
        checkPiece(piece);
    else if (error.empty())
        broken("a refused description without a sentence");
    return 0;
}
