/*
 * Turns a scrambled interactive file into a checked Container. readContainer refuses a plain Ogg
 * file and restores the whole buffer in place. Reader then reads the description stream from byte
 * 0 into one packet and takes that stream's serial as the track count. What follows the
 * description decides the layout: nothing, Ogg pages read as one Vorbis stream per track, or sound
 * files located by the index at the file's end. Reader shares the buffer and the caller's error
 * string by reference; each failing check writes one sentence there through fail, and the result
 * is moved into `out` only when every check passed.
 */
#include "Container.h"

#include "OggPages.h"
#include "Scramble.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace qlisten
{

namespace
{

// Offsets and track numbers are phrased by these two helpers, so every error sentence words them
// the same way.
std::string byteText(size_t offset)
{
    return "byte " + std::to_string(offset);
}

std::string trackText(size_t track)
{
    return "track " + std::to_string(track);
}

// Byte 0 is the least significant: the loop starts from byte 7 and shifts each earlier byte in
// below, so bytes 02 01 00 00 00 00 00 00 give 0x0102 = 258. The caller must make sure 8 bytes are
// readable at `p`.
uint64_t readLe64(const uint8_t* p)
{
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = value << 8 | p[i];
    return value;
}

// Holds no state of its own: `bytes` is the restored buffer and `error` the caller's string, both
// by reference, so a sentence written by fail reaches readContainer's caller directly.
struct Reader {
    const std::vector<uint8_t>& bytes;
    std::string& error;

    // Returns false so a check can end its method with `return fail(...)`; a later fail overwrites
    // the sentence.
    bool fail(std::string sentence)
    {
        error = std::move(sentence);
        return false;
    }

    // What is wrong with the page at `offset`, which `what` names ("the
    // description stream", "track 2"): false with the sentence, true when
    // the page is sound.
    bool checkPage(PageStatus status, const OggPage& page, const std::string& what,
                   uint32_t pageNumber)
    {
        switch (status) {
        case PageStatus::Ok:
            return true;
        case PageStatus::NoCapture:
            return fail("the file is damaged: " + what + " has no Ogg page at " +
                        byteText(page.offset));
        case PageStatus::Truncated:
            return fail("the file is truncated: " + what + " ends past the end of the file");
        case PageStatus::BadVersion:
            return fail("the file is damaged: the Ogg page at " + byteText(page.offset) + " (" +
                        what + ") has an unknown structure version");
        // pageNumber appears only in this sentence, which is why callers pass 0 when they cannot
        // tell which page of the stream a damaged page would be.
        case PageStatus::BadChecksum:
            return fail("the file is damaged: page " + std::to_string(pageNumber) + " of " + what +
                        " (at " + byteText(page.offset) + ") fails its checksum");
        }
        // Reached only for a status value outside the enumerators handled above; the page's offset
        // is then all that can be named.
        return fail("the file is damaged at " + byteText(page.offset));
    }

    // The description packet from the first page on; `end` is set past the
    // last page of the description stream and `serial` to its serial.
    bool readDescription(std::string& text, size_t& end, uint32_t& serial)
    {
        const std::string what = "the description stream";
        const size_t size = bytes.size();
        OggPage page;
        size_t offset = 0;
        bool whole = false;
        // `number` is both the loop count and the sequence number each page must carry: the
        // description's pages come first, back to back, numbered 0, 1, 2... until the packet is
        // whole.
        for (uint32_t number = 0; !whole; ++number) {
            const PageStatus status = readOggPage(bytes.data(), size, offset, page);
            // A first page without the capture pattern means the file is no interactive file at
            // all, rather than a damaged one.
            if (number == 0 && status == PageStatus::NoCapture)
                return fail("not an interactive file: no Ogg page at the start");
            if (!checkPage(status, page, what, number))
                return false;
            // Page 0 fixes the serial that every later description page must share; readContainer
            // takes that serial as the track count.
            if (number == 0)
                serial = page.serial;
            if (page.serial != serial)
                return fail("the file is damaged: the page at " + byteText(offset) +
                            " belongs to another stream before the description is whole");
            if (page.sequence != number)
                return fail("the file is damaged: page " + std::to_string(number) + " of " + what +
                            " is missing (the page at " + byteText(offset) + " is numbered " +
                            std::to_string(page.sequence) + ")");
            const bool continued = (page.flags & OGG_CONTINUED) != 0;
            // The packet starts on page 0 and runs over every later page, so page 0 must not carry
            // the continued flag and every later page must.
            if (continued != (number > 0))
                return fail(number == 0
                                ? "the file is damaged: the description stream begins inside a packet"
                                : "the file is damaged: page " + std::to_string(number) + " of " +
                                      what + " does not go on with the description");
            // The packet ends at the first lacing value below 255; what
            // follows it on the page is not the description's.
            size_t body = page.bodyOffset;
            for (int i = 0; i < page.segments && !whole; ++i) {
                const size_t length = page.lacing[i];
                // Checked before each append, so the text never grows past MAX_DESCRIPTION_SIZE
                // however many pages a damaged file claims.
                if (text.size() + length > MAX_DESCRIPTION_SIZE)
                    return fail("the description is longer than " +
                                std::to_string(MAX_DESCRIPTION_SIZE / (1024 * 1024)) +
                                " MB: not a description an interactive file holds");
                text.append(reinterpret_cast<const char*>(bytes.data()) + body, length);
                body += length;
                // A segment of exactly 255 bytes means the packet goes on: lacing 255, 255, 10
                // gives a 520-byte packet that is whole at the third segment, while a page whose
                // last value is 255 leaves `whole` false and the loop takes the next page.
                whole = length < 255;
            }
            offset += page.size;
            // Keeps the loop from asking for a page past the last byte when the packet has not
            // ended.
            if (!whole && offset >= size)
                return fail("the file is truncated: the description ends past the end of the file");
        }
        // Later pages of the same stream (none is written, but an empty
        // closing page would be Ogg all the same) belong to it too.
        while (readOggPage(bytes.data(), size, offset, page) == PageStatus::Ok &&
               page.serial == serial)
            offset += page.size;
        // The loop above stops without failing at the first page that is not Ok or has another
        // serial; that page is left to the layout checks, and `end` is the first byte after the
        // description stream.
        end = offset;
        return true;
    }

    // The Vorbis layout: `count` logical streams with serials 0 to
    // count - 1, from `offset` to the end of the file.
    bool readVorbisStreams(size_t offset, uint32_t count, std::vector<StreamRange>& streams)
    {
        const size_t size = bytes.size();
        // Each stream takes one page at least: a count beyond that is no
        // reason to reserve more.
        streams.reserve(std::min<size_t>(count, (size - offset) / OGG_HEADER_SIZE));
        uint32_t expected = 0; // the next page number of the current stream
        uint8_t lastFlags = 0; // of the current stream's last page so far
        OggPage page;
        while (offset < size) {
            const PageStatus status = readOggPage(bytes.data(), size, offset, page);
            // Index of the stream being read; 0 also while there is none yet, so it is used
            // together with streams.empty().
            const size_t current = streams.empty() ? 0 : streams.size() - 1;
            // A damaged page is named after the track it would belong to:
            // its own serial number may be what is damaged.
            if (status != PageStatus::Ok) {
                // A damaged page counts as the next track's first page when no track has begun, or
                // when its header was read and carries the next track's serial; it is then
                // reported as page 0 of that track, otherwise as the expected page of the current
                // track.
                const bool next = streams.empty() || (status != PageStatus::NoCapture &&
                                                      page.serial == streams.size());
                return checkPage(status, page, trackText(next ? streams.size() : current),
                                 next ? 0 : expected);
            }
            // Every accepted page belongs to the stream at streams.back(), so lastFlags always
            // describes that stream's last page so far.
            const bool closed = !streams.empty() && (lastFlags & OGG_LAST) != 0;
            // A page of the current stream must come before its closing page and carry the next
            // sequence number; it widens the stream's range by its own size, so the range stays
            // one contiguous run of pages.
            if (!streams.empty() && page.serial == current) {
                if (closed)
                    return fail("the file is damaged: " + trackText(current) + " goes on at " +
                                byteText(offset) + ", after its last page");
                if (page.sequence != expected)
                    return fail("the file is damaged: page " + std::to_string(expected) + " of " +
                                trackText(current) + " is missing (the page at " +
                                byteText(offset) + " is numbered " +
                                std::to_string(page.sequence) + ")");
                streams.back().size += page.size;
            } else if (page.serial == streams.size() && page.serial < count) {
                // A new track starts only when its serial is exactly streams.size() and below the
                // announced count, so tracks come in serial order 0, 1, 2..., each after the one
                // before has closed.
                const size_t track = streams.size();
                if (!streams.empty() && !closed)
                    return fail("the file is damaged: " + trackText(current) +
                                " ends without its last page");
                if (page.sequence != 0 || !(page.flags & OGG_FIRST))
                    return fail("the file is damaged: " + trackText(track) +
                                " does not start with its first page (at " + byteText(offset) +
                                ")");
                streams.push_back({offset, page.size});
                // Reset for the new track and raised to 1 below, ready for its second page.
                expected = 0;
            } else if (page.serial < streams.size()) {
                // A serial of an earlier track after a later one began: the streams would be
                // interleaved, which this layout does not allow.
                return fail("the file is damaged: " + trackText(page.serial) + " goes on at " +
                            byteText(offset) + ", after " + trackText(current) + " began");
            } else {
                // Any other serial skips a track or goes past the count; with a count of 0, the
                // very first page after the description lands here.
                return fail("the file is damaged: the Ogg page at " + byteText(offset) +
                            " belongs to stream " + std::to_string(page.serial) + " where " +
                            trackText(streams.size()) +
                            (streams.size() < count ? " was expected"
                                                    : " would be beyond the tracks announced"));
            }
            // Reached only by pages that continue or start a stream; every failing branch has
            // returned already.
            ++expected;
            lastFlags = page.flags;
            offset += page.size;
        }
        // The loop ends at the file's end, so a last stream whose final page lacks the end flag
        // was cut short.
        if (!streams.empty() && !(lastFlags & OGG_LAST))
            return fail("the file is truncated: " + trackText(streams.size() - 1) +
                        " ends without its last page");
        // Example: count 4 with two streams read gives "tracks 2 to 3 are missing"; count 3 with
        // two read gives "track 2 is missing".
        if (streams.size() < count) {
            const size_t first = streams.size();
            return fail("the file is truncated: " +
                        (first + 1 == count ? trackText(first) + " is missing"
                                            : "tracks " + std::to_string(first) + " to " +
                                                  std::to_string(count - 1) + " are missing"));
        }
        return true;
    }

    // The uncompressed layout: the index at the end of the file gives each
    // embedded sound file's start; the tracks lie between `offset` and the
    // index.
    bool readEmbeddedFiles(size_t offset, uint32_t count, std::vector<StreamRange>& streams)
    {
        const size_t size = bytes.size();
        const size_t rest = size - offset;
        // At least the 8-byte track count must follow the description, or the bytes fit neither
        // layout.
        if (rest < 8)
            return fail("the file is damaged: after the description come " + std::to_string(rest) +
                        " bytes, neither Ogg pages nor an index of tracks");
        // The last 8 bytes hold the track count; it must match the description stream's serial
        // before any index entry is read.
        const uint64_t indexed = readLe64(bytes.data() + size - 8);
        if (indexed != count)
            return fail("the file is truncated or damaged: its last 8 bytes, which end the index "
                        "of its tracks, count " +
                        std::to_string(indexed) + " tracks where the description stream announces " +
                        std::to_string(count));
        // Compared by division, so 8 * count is never formed before it is known to fit: with 40
        // bytes after the description, (40 - 8) / 8 allows at most 4 index entries.
        if (count > (rest - 8) / 8)
            return fail("the file is truncated: the index of its " + std::to_string(count) +
                        " tracks does not fit in it");
        // Cannot fall below `offset` now that 8 + 8 * count is at most `rest`.
        const size_t indexStart = size - 8 - 8 * static_cast<size_t>(count);
        streams.reserve(count);
        for (uint32_t k = 0; k < count; ++k) {
            const uint64_t start = readLe64(bytes.data() + indexStart + 8 * k);
            // Each track ends where the next one's listed start is and the last one at the index,
            // so the ranges are contiguous by construction: starts 100 and 300 with the index at
            // 500 give tracks 100 to 300 and 300 to 500.
            const uint64_t end = k + 1 < count
                                     ? readLe64(bytes.data() + indexStart + 8 * (k + 1))
                                     : static_cast<uint64_t>(indexStart);
            // The first track follows the description; each other starts
            // where the one before ends.
            if (k == 0 && start != offset)
                return fail("the file's index is damaged: " + trackText(k) + " starts at " +
                            byteText(start) + ", not where the description ends (" +
                            byteText(offset) + ")");
            if (start >= indexStart)
                return fail("the file's index is damaged: " + trackText(k) + " starts at " +
                            byteText(start) + ", past the tracks' end at " + byteText(indexStart));
            if (end > indexStart)
                return fail("the file's index is damaged: " + trackText(k) + " ends at " +
                            byteText(end) + ", past the tracks' end at " + byteText(indexStart));
            // Also refuses starts listed out of order, since a later start below an earlier one
            // puts the earlier track's end before its start.
            if (end <= start)
                return fail("the file's index is damaged: " + trackText(k) + " is empty");
            // The casts keep the values, both being at most indexStart, which is a size_t.
            streams.push_back({static_cast<size_t>(start), static_cast<size_t>(end - start)});
        }
        return true;
    }
};

// Checks for the Ogg capture pattern "OggS" at `offset` without reading past the buffer's end.
bool startsWithOggPage(const std::vector<uint8_t>& bytes, size_t offset)
{
    return bytes.size() >= offset + 4 && std::memcmp(bytes.data() + offset, "OggS", 4) == 0;
}

} // namespace

bool readContainer(std::vector<uint8_t> bytes, Container& out, std::string& error)
{
    // Cleared first so that `out` is empty on every failing path; `read` is built apart and moved
    // in at the end.
    out = Container{};
    error.clear();
    // A plain Ogg file has its capture pattern unscrambled.
    if (startsWithOggPage(bytes, 0)) {
        error = "not an interactive file: a plain Ogg file (an interactive file is scrambled)";
        return false;
    }
    // The whole buffer is restored in place before anything is parsed, so every offset found
    // afterwards refers to the restored bytes.
    restoreBytes(bytes.data(), bytes.size(), 0);
    Reader reader{bytes, error};
    Container read;
    size_t end = 0;
    uint32_t serial = 0;
    if (!reader.readDescription(read.description, end, serial))
        return false;
    // The description stream's serial is the number of tracks.
    const uint32_t tracks = serial;
    bool ok = true;
    // Nothing after the description is allowed only for a piece announcing no tracks.
    if (end == bytes.size()) {
        if (tracks > 0)
            return reader.fail("the file is truncated: it ends after the description, without the " +
                               std::to_string(tracks) + " tracks the description stream announces");
        read.layout = Layout::DescriptionOnly;
    } else if (startsWithOggPage(bytes, end)) {
        read.layout = Layout::Vorbis;
        ok = reader.readVorbisStreams(end, tracks, read.streams);
    } else {
        read.layout = Layout::Uncompressed;
        ok = reader.readEmbeddedFiles(end, tracks, read.streams);
    }
    if (!ok)
        return false;
    // The buffer moves into the container only now, so the stream ranges just checked refer to the
    // bytes it keeps.
    read.bytes = std::move(bytes);
    out = std::move(read);
    return true;
}

} // namespace qlisten
