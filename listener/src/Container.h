// The interactive file as a container: the whole file restored (its bytes
// unscrambled), the description it carries, its layout, and where each
// track's audio lies in it.
//
// The file begins with the description stream: one Ogg logical stream
// whose serial number is the number of tracks n, holding the description
// as a single packet (over as many pages as it needs). Then, by layout:
// - Vorbis: one Ogg Vorbis logical stream per track, serials 0 to n-1, one
//   after the other (never interleaved);
// - Uncompressed: one complete sound file per track (WAV, AIFF, AU or CAF,
//   header included), then the index: the n start offsets and n, each a
//   64-bit little-endian integer, ending the file;
// - DescriptionOnly: nothing after the description (a mix file, or a piece
//   without tracks).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qlisten
{

enum class Layout { Vorbis, Uncompressed, DescriptionOnly };

// A byte range of Container::bytes.
struct StreamRange {
    size_t offset;
    size_t size;
};

struct Container {
    std::vector<uint8_t> bytes; // the whole file, restored
    std::string description;    // the description packet, as stored
    Layout layout = Layout::DescriptionOnly;
    // Index = stream number. Vorbis: the pages of logical stream k (each
    // page whole, checksum checked). Uncompressed: embedded sound file k.
    std::vector<StreamRange> streams;
};

// A description longer than this is refused (as the authoring program
// refuses to read one).
constexpr size_t MAX_DESCRIPTION_SIZE = 64u * 1024 * 1024;

// Reads a container from the file's bytes as stored (scrambled), taken
// over and restored in place. Every offset and count the file gives is
// checked against its size before it is used, and what is kept besides the
// bytes is bounded by their size. On failure gives false and, in `error`,
// an English sentence that names what is wrong; `out` is then left empty.
bool readContainer(std::vector<uint8_t> bytes, Container& out, std::string& error);

} // namespace qlisten
