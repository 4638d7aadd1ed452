/*
 * Allocates float storage in whole 2 MiB pages aligned to 2 MiB (600000 floats, 2.4 MB, take 4
 * MiB), asks for huge pages, and throws std::bad_alloc on failure.
 */
#include "internal/KLargeBlock.h"

#include <new>

#include <sys/mman.h>

KLargeBlock allocateLargeBlock(size_t floats)
{
    constexpr size_t hugePage = size_t(2) << 20;
    const size_t bytes = (floats * sizeof(float) + hugePage - 1) / hugePage * hugePage;
    void* block = std::aligned_alloc(hugePage, bytes ? bytes : hugePage);
    if (!block)
        throw std::bad_alloc();
    // Advice only: a system without such pages ignores it.
    madvise(block, bytes, MADV_HUGEPAGE);
    return KLargeBlock(static_cast<float*>(block));
}
