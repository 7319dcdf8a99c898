/*
 * Checks an allocator that hands out numbers from a range with both ends included, none twice
 * until it is freed. A cursor moves upward through the range and goes back to the beginning only
 * when nothing free lies ahead, so the order of results depends on where the cursor stands as well
 * as on what is free. Init must succeed first; until then Allocate and Reset return false.
 */
#include "util/containers/id_allocator.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Stops at the first refused Allocate, so afterwards the whole range is in use.
std::vector<unsigned> AllocateAll(IdAllocator& ids)
{
    std::vector<unsigned> numbers;
    unsigned n = 0;
    while (ids.Allocate(n))
        numbers.push_back(n);
    return numbers;
}

TEST(IdAllocator, HandsOutTheRangeInOrderAndReusesAfterWrapping)
{
    IdAllocator ids;
    ASSERT_TRUE(ids.Init(1, 10));
    EXPECT_EQ(AllocateAll(ids), (std::vector<unsigned>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(ids.Free(4));
    unsigned n = 0;
    ASSERT_TRUE(ids.Allocate(n));
    EXPECT_EQ(n, 4u);
    EXPECT_FALSE(ids.Allocate(n));
}

TEST(IdAllocator, FreedNumberWaitsUntilTheCursorWraps)
{
    IdAllocator ids;
    ASSERT_TRUE(ids.Init(1, 10));
    unsigned n = 0;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(ids.Allocate(n));
    // The cursor has passed 3, so 2 lies behind it. The numbers 4 to 10 come first and 2 follows
    // after the wrap.
    ASSERT_TRUE(ids.Free(2));
    ASSERT_TRUE(ids.Allocate(n));
    EXPECT_EQ(n, 4u);
    EXPECT_EQ(AllocateAll(ids), (std::vector<unsigned>{5, 6, 7, 8, 9, 10, 2}));
}

TEST(IdAllocator, RangeChecks)
{
    IdAllocator never;
    EXPECT_FALSE(never.Reset());
    unsigned n = 0;
    EXPECT_FALSE(never.Allocate(n));
    // The first number must be below the last, so a range of one number is refused too.
    EXPECT_FALSE(never.Init(5, 5));
    EXPECT_FALSE(never.Init(6, 5));

    IdAllocator ids;
    ASSERT_TRUE(ids.Init(1, 10));
    ASSERT_TRUE(ids.Allocate(n));
    EXPECT_FALSE(ids.Free(0));
    EXPECT_FALSE(ids.Free(11));
    EXPECT_TRUE(ids.Free(7)); // not in use: harmless
    // Freeing 7 and 10, which were never handed out, leaves the cursor alone: the next number is
    // still 2.
    EXPECT_TRUE(ids.Free(10));
    ASSERT_TRUE(ids.Allocate(n));
    EXPECT_EQ(n, 2u);
    EXPECT_TRUE(ids.Reset());
    ASSERT_TRUE(ids.Allocate(n));
    EXPECT_EQ(n, 1u);
}

TEST(IdAllocator, LargeRangesAndTheTopOfTheNumbers)
{
    IdAllocator ids;
    ASSERT_TRUE(ids.Init(100, 1099));
    std::vector<unsigned> numbers = AllocateAll(ids);
    ASSERT_EQ(numbers.size(), 1000u);
    EXPECT_EQ(numbers.front(), 100u);
    EXPECT_EQ(numbers.back(), 1099u);
    EXPECT_TRUE(ids.Free(555));
    unsigned n = 0;
    ASSERT_TRUE(ids.Allocate(n));
    EXPECT_EQ(n, 555u);

    IdAllocator top;
    // One past the last number would wrap to 0 here, yet the range must still end after UINT_MAX.
    ASSERT_TRUE(top.Init(UINT_MAX - 2, UINT_MAX));
    EXPECT_EQ(AllocateAll(top), (std::vector<unsigned>{UINT_MAX - 2, UINT_MAX - 1, UINT_MAX}));
    EXPECT_TRUE(top.Free(UINT_MAX - 1));
    ASSERT_TRUE(top.Allocate(n));
    EXPECT_EQ(n, UINT_MAX - 1);
}

TEST(IdAllocator, FreeNumbersBesideFullWordsAreFound)
{
    // Numbers 1..100 are flags 0..99: 33 and 64 begin and end the second word,
    // 97 lies in the last, partly used one.
    IdAllocator ids;
    ASSERT_TRUE(ids.Init(1, 100));
    ASSERT_EQ(AllocateAll(ids).size(), 100u);
    // Freed from high to low but returned from low to high: the cursor sets the order, not the
    // release.
    for (unsigned freed : {97u, 64u, 33u, 1u})
        ASSERT_TRUE(ids.Free(freed));
    EXPECT_EQ(AllocateAll(ids), (std::vector<unsigned>{1, 33, 64, 97}));

    unsigned n = 0;
    ASSERT_TRUE(ids.Reset());
    // After 40 numbers the cursor stands inside the second word. 5 is free behind it, so 41 comes
    // next.
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(ids.Allocate(n));
    ASSERT_TRUE(ids.Free(5));
    ASSERT_TRUE(ids.Allocate(n));
    EXPECT_EQ(n, 41u);
}

} // namespace
