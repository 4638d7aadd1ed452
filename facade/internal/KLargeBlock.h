#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>

// Working memory of a mix: the tracks' read blocks and the rendered blocks,
// megabytes that are written once per render. It is taken in whole 2 MB
// pages where the system offers them, so that a block is mapped by one
// page fault where 4 KB pages would fault 512 times; elsewhere it is plain
// memory. Left uninitialised.
struct KLargeBlockFree {
    void operator()(float* block) const noexcept { std::free(block); }
};
using KLargeBlock = std::unique_ptr<float[], KLargeBlockFree>;

// Room for `floats` floats; throws std::bad_alloc when there is none.
KLargeBlock allocateLargeBlock(size_t floats);
