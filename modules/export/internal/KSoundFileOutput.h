#pragma once

// Uncompressed tracks of the export: each one a whole sound file written by
// libsndfile through a virtual output inside the container. Internal to the
// export.

#include <cstdio>

struct KProgress;
struct KStreamFormat;
struct KTrackChunk;

namespace KExport
{

int writeTrackUncompressed(KTrackChunk* track, int index, FILE* out, const KStreamFormat& format,
                           KProgress* progress, bool scrambled);

} // namespace KExport
