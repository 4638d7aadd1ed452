// The engine's counting allocator.
//
// Every engine allocation goes through these calls so that scanMemory() can
// report the balance of allocations and releases. The counters are kept per
// process and are safe to update from the engine's threads.
#pragma once

#include <cstddef>

// Allocates a zero-filled block. On failure prints
// " *** ERROR - qlx_malloc() : cannot allocate memory !!! ***" to stderr and
// returns null.
void* qlx_malloc(size_t size);

// Reallocates a block obtained from qlx_malloc/qlx_realloc (or null); same
// failure message as qlx_malloc. A failed call leaves the old block
// untouched. A grown block counts as one release and one allocation.
void* qlx_realloc(void* block, size_t size);

// Makes room for at least `count` items of `itemSize` bytes in an array that
// grows one item at a time: the block is reallocated only when it is full,
// and then to twice its size, so appending n items copies O(n) bytes.
void* qlx_grow(void* block, size_t itemSize, size_t count);

// Releases a block; a null block is ignored (and not counted).
void qlx_free(void* block);

// Copies a string into a qlx_malloc block; null for a null string.
char* qlx_strdup(const char* text);

// Counters behind scanMemory, for tests and reports.
struct KMemoryCounters {
    long allocations; // qlx_malloc and successful qlx_realloc calls
    long releases;    // qlx_free calls
    long allocatedBytes;
    long releasedBytes; // 4 per release: block sizes are not recorded
};
KMemoryCounters getMemoryCounters();

// Reports the balance on the trace channel and returns the allocation count.
int scanMemory();
