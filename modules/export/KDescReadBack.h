// The check every export makes before its file replaces the destination:
// the description it wrote must read back.
#pragma once

#include <cstddef>

// Reads back the description of the container at path: as a mix file when
// its root is "YVRA_MIX", else as a document. Returns 1 when it reads;
// otherwise the reader's code (QLX_QUELM_NO_DESC when nothing can be
// extracted), with the reason written into reason (at most size bytes,
// always terminated).
int readBackDescription(const char* path, char* reason, size_t size);
