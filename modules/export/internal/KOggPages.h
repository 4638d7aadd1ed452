#pragma once

// Ogg paging of the container: pages of a stream written through the
// scrambling writer (or plain), and the description as a stream of its own.
// Internal to the export.

#include <cstddef>
#include <cstdio>

#include <ogg/ogg.h>

namespace KExport
{

// Writes every page the stream has ready (all of them with flush set), each
// page's header then body through the scrambling writer; eos is raised when
// the end-of-stream page went out. False when a write fell short.
bool writePages(ogg_stream_state* stream, FILE* out, bool flush, bool scrambled, bool* eos);

// The description as the single packet of its own stream.
bool writeDescriptionStream(ogg_stream_state* stream, const char* text, size_t length, FILE* out);

} // namespace KExport
