#pragma once

#include <QString>

// Packs one file into an update archive of type "qtcomp": a 4-byte
// big-endian length of the data followed by its zlib stream. level is 0 to 9;
// any other value means zlib's default. The archive replaces dst completely.
bool compressFile(const QString& src, const QString& dst, int level);
