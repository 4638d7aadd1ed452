/*
 * Checks the counting allocator behind qlx_malloc, qlx_realloc, qlx_strdup and qlx_free, whose
 * totals getMemoryCounters reports. Each test snapshots the counters first and compares
 * differences, because earlier tests in the same process have already moved the totals.
 */
#include "KMemory.h"

#include <cstring>
#include <gtest/gtest.h>

TEST(CountingAllocator, BalancesAllocationsAndReleases)
{
    KMemoryCounters before = getMemoryCounters();

    char* block = static_cast<char*>(qlx_malloc(16));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(block[i], 0) << "blocks come zero-filled";
    block = static_cast<char*>(qlx_realloc(block, 64));
    ASSERT_NE(block, nullptr);
    char* copy = qlx_strdup("Const_0");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "Const_0");

    KMemoryCounters during = getMemoryCounters();
    EXPECT_EQ(during.allocations - before.allocations, 3);
    EXPECT_EQ(during.releases - before.releases, 1) << "the block before it grew";
    // The string copy asks for 8 bytes: the seven characters of "Const_0" plus the terminating
    // NUL.
    EXPECT_EQ(during.allocatedBytes - before.allocatedBytes, 16 + 64 + 8);

    qlx_free(copy);
    qlx_free(block);
    KMemoryCounters after = getMemoryCounters();
    EXPECT_EQ(after.releases - before.releases, 3);
    EXPECT_EQ(after.releasedBytes - before.releasedBytes, 12);
    // Live blocks, allocations minus releases, end where they started.
    EXPECT_EQ(after.allocations - after.releases, before.allocations - before.releases);
}

TEST(CountingAllocator, NullCopiesAndReleasesCountNothing)
{
    KMemoryCounters before = getMemoryCounters();
    EXPECT_EQ(qlx_strdup(nullptr), nullptr);
    qlx_free(nullptr);
    // Null inputs touch no counter.
    EXPECT_EQ(getMemoryCounters().allocations, before.allocations);
    EXPECT_EQ(getMemoryCounters().releases, before.releases);
}

TEST(CountingAllocator, ScanMemoryReturnsTheAllocationCount)
{
    void* block = qlx_malloc(8);
    EXPECT_EQ(scanMemory(), getMemoryCounters().allocations);
    qlx_free(block);
}
