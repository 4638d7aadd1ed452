/*
 * Opens the decoder for one stream of a container, picked by the container's layout. The stream's
 * byte range is checked before any decoder sees it, and the stream number is prefixed to any
 * decoder error.
 */
#include "StemDecoder.h"

#include "Container.h"
#include "PcmDecoder.h"
#include "VorbisDecoder.h"

namespace qlisten
{

std::unique_ptr<StemDecoder> openStemDecoder(const Container& container, int stream,
                                             std::string& error)
{
    if (container.layout == Layout::DescriptionOnly || stream < 0 ||
        static_cast<size_t>(stream) >= container.streams.size()) {
        error = "the file holds no audio for stream " + std::to_string(stream);
        return nullptr;
    }
    const StreamRange range = container.streams[static_cast<size_t>(stream)];
    // Comparing offset first and then size against the bytes left never computes offset + size, so
    // a huge declared range cannot wrap around past the check.
    if (range.offset > container.bytes.size() ||
        range.size > container.bytes.size() - range.offset) {
        error = "stream " + std::to_string(stream) + " lies outside the file";
        return nullptr;
    }
    const uint8_t* bytes = container.bytes.data() + range.offset;
    std::unique_ptr<StemDecoder> decoder = container.layout == Layout::Vorbis
                                               ? openVorbisDecoder(bytes, range.size, error)
                                               : openPcmDecoder(bytes, range.size, error);
    if (!decoder)
        error = "stream " + std::to_string(stream) + ": " + error;
    return decoder;
}

} // namespace qlisten
