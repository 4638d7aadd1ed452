/*
 * Counting allocator: each successful allocation or reallocation adds one to an allocation counter
 * and the requested size to its byte total, and each release of a non-null block adds one to the
 * release counter and a fixed four to its byte total. scanMemory reads the four atomic counters
 * and reports their balance. Blocks come from the C heap, so qlx_free, qlx_realloc and qlx_grow
 * take only blocks made by these calls.
 */
#include "KMemory.h"
#include "KErrors.h"
#include "KTrace.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace {
std::atomic<long> s_allocations{0};
std::atomic<long> s_releases{0};
std::atomic<long> s_allocatedBytes{0};
std::atomic<long> s_releasedBytes{0};

// Released blocks count for a fixed size, as the engine has always reported them.
constexpr long RELEASED_BLOCK_BYTES = 4;

void reportFailure()
{
    kError(" *** ERROR - qlx_malloc() : cannot allocate memory !!! ***\n");
}
} // namespace

void* qlx_malloc(size_t size)
{
    // A zero size still asks for one byte, so a success always yields a non-null zeroed block,
    // while the counted bytes stay the requested size, here 0.
    void* block = calloc(1, size ? size : 1);
    if (!block) {
        reportFailure();
        return nullptr;
    }
    s_allocations++;
    s_allocatedBytes += static_cast<long>(size);
    return block;
}

void* qlx_realloc(void* block, size_t size)
{
    // On failure realloc leaves the old block in place and no counter moves, so the caller still
    // owns it.
    void* grown = realloc(block, size ? size : 1);
    if (!grown) {
        reportFailure();
        return nullptr;
    }
    // The old block counts as released and the grown one as allocated, so
    // the balance of a document returns to zero once it is freed.
    if (block) {
        s_releases++;
        s_releasedBytes += RELEASED_BLOCK_BYTES;
    }
    s_allocations++;
    s_allocatedBytes += static_cast<long>(size);
    return grown;
}

void* qlx_grow(void* block, size_t itemSize, size_t count)
{
    const size_t needed = itemSize * count;
    // The usable size may exceed what was asked. Otherwise the size doubles from one item: with
    // 8-byte items and 5 wanted, needed is 40, size runs 8, 16, 32, 64 and the block becomes 64
    // bytes.
    if (block && malloc_usable_size(block) >= needed)
        return block;
    size_t size = itemSize;
    while (size < needed)
        size *= 2;
    return qlx_realloc(block, size);
}

void qlx_free(void* block)
{
    if (!block)
        return;
    s_releases++;
    s_releasedBytes += RELEASED_BLOCK_BYTES;
    free(block);
}

char* qlx_strdup(const char* text)
{
    if (!text)
        return nullptr;
    size_t length = strlen(text) + 1;
    char* copy = static_cast<char*>(qlx_malloc(length));
    if (copy)
        memcpy(copy, text, length);
    return copy;
}

KMemoryCounters getMemoryCounters()
{
    return {s_allocations.load(), s_releases.load(), s_allocatedBytes.load(),
            s_releasedBytes.load()};
}

int scanMemory()
{
    KMemoryCounters c = getMemoryCounters();
    // Positive means more counted allocations than releases.
    long balance = c.allocations - c.releases;
    kTrace("\n== Quelm Scan Memory ==\n");
    if (balance > 0)
        kTrace("!!! MEMORY LEAKS : %d allocated zone memory not freed (%ld bit) !!!\n",
               static_cast<int>(balance), c.allocatedBytes - c.releasedBytes);
    else if (balance < 0)
        kTrace("!!! MEMORY LEAKS : %d freed zone memory not allocated (%ld bit) !!!\n",
               static_cast<int>(-balance), c.releasedBytes - c.allocatedBytes);
    else
        kTrace("Quelm Scan Memory is ok !!!\n");
    kTrace("  - qlx_malloc calls : %d (%ld bit)\n", static_cast<int>(c.allocations),
           c.allocatedBytes);
    kTrace("  - qlx_free calls : %d (%ld bit)\n", static_cast<int>(c.releases), c.releasedBytes);
    kTrace("=======================\n\n");
    return static_cast<int>(c.allocations);
}
