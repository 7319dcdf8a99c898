/*
 * Checks a bit set that keeps up to 32 flags in one word and larger sizes in as many 32-bit words
 * as they need. The tests work on the flags through the arrow operator and pass Storage() when one
 * set is the operand of another, which lets both kinds meet in one operation. Indexes beyond a
 * large set's words raise an assertion, whose text AssertOutputOf catches from standard error.
 */
#include "util/containers/bit_set.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Runs an operation with the assert dialog answering "ignore once" without a
// display and returns what it wrote to standard error.
template <typename Operation>
std::string AssertOutputOf(Operation operation)
{
    // Both variables are settled before the operation, so nothing inherited from the environment
    // takes part in the answer.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    unsetenv("GAME_ASSERT_ANSWER");
    // GoogleTest allows one capture of standard error at a time, so the operation must not start
    // its own.
    testing::internal::CaptureStderr();
    operation();
    return testing::internal::GetCapturedStderr();
}

TEST(BitSet, StorageKindFollowsTheSize)
{
    // Sizes up to 32, zero included, become 32 flags in one word. Above that the bit count stays
    // as asked and the words round up: 65 needs 3, and 1000 / 32 = 31.25 needs 32.
    struct Case {
        unsigned asked, bitCount, wordCount;
    } const cases[] = {
        {0, 32, 1}, {1, 32, 1}, {20, 32, 1}, {32, 32, 1}, {33, 33, 2}, {64, 64, 2}, {65, 65, 3}, {1000, 1000, 32},
    };
    for (const Case& c : cases) {
        BitSet flags(c.asked);
        ASSERT_NE(flags.Storage(), nullptr);
        EXPECT_EQ(flags->BitCount(), c.bitCount) << c.asked;
        EXPECT_EQ(flags->WordCount(), c.wordCount) << c.asked;
        EXPECT_FALSE(flags->Any());
    }
}

TEST(BitSet, SmallSetTakesIndexesModulo32)
{
    BitSet flags(20);
    // 35 modulo 32 is 3, so bit 3 is set and the word reads 8. Word ignores its index here:
    // Word(7) returns the single word.
    flags->Set(35);
    EXPECT_TRUE(flags->Test(3));
    EXPECT_EQ(flags->Word(7), 8u);
    flags->Clear(3);
    EXPECT_FALSE(flags->Any());
    flags->SetAll();
    EXPECT_EQ(flags->Word(0), 0xFFFFFFFFu);
    flags->ClearAll();
    EXPECT_EQ(flags->Word(0), 0u);
}

TEST(BitSet, LargeSetChecksTheWordIndexOnly)
{
    // 33 flags take two words, so indexes up to 63 pass. 63 is bit 31 of word 1, while 64 would be
    // in word 2 and is refused.
    BitSet flags(33);
    EXPECT_EQ(AssertOutputOf([&] { flags->Set(63); }), "");
    EXPECT_TRUE(flags->Test(63));
    EXPECT_EQ(flags->Word(1), 0x80000000u);

    std::string message = AssertOutputOf([&] { flags->Set(64); });
    EXPECT_NE(message.find("Flag value specified is greater than the max flag allowed."),
              std::string::npos);
    EXPECT_NE(message.find("Assertion Failed"), std::string::npos);
    // Starts as true, so the false below must come from the refused Test.
    bool tested = true;
    message = AssertOutputOf([&] { tested = flags->Test(64); });
    EXPECT_FALSE(tested);
    EXPECT_NE(message.find("max flag allowed"), std::string::npos);
    message = AssertOutputOf([&] { flags->Clear(1u << 31); });
    EXPECT_NE(message.find("max flag allowed"), std::string::npos);

    // Starts as 1 for the same reason: a refused Word gives 0.
    std::uint32_t word = 1;
    message = AssertOutputOf([&] { word = flags->Word(2); });
    EXPECT_EQ(word, 0u);
    EXPECT_NE(message.find("Mask index specified is greater than the max mask index allowed."),
              std::string::npos);
    // Nothing outside the two words changed.
    EXPECT_EQ(flags->Word(0), 0u);
    EXPECT_EQ(flags->Word(1), 0x80000000u);
}

TEST(BitSet, SetAllFillsTheWholeLastWord)
{
    BitSet flags(40);
    // Bits 40 to 63 are filled as well, though they lie past the bit count, so Test(63) finds a
    // set flag.
    flags->SetAll();
    EXPECT_EQ(flags->Word(0), 0xFFFFFFFFu);
    EXPECT_EQ(flags->Word(1), 0xFFFFFFFFu);
    EXPECT_TRUE(flags->Test(63));
    flags->ClearAll();
    EXPECT_FALSE(flags->Any());
}

TEST(BitSet, KindsMixInSetOperations)
{
    BitSet small(32);
    BitSet large(32 * 3);
    // Flags 1 and 31 make 0x80000002. In the large set 40 is bit 8 of word 1 and 95 is bit 31 of
    // word 2.
    small->Set(1);
    small->Set(31);
    large->Set(1);
    large->Set(40);
    large->Set(95);

    // Large |= small touches only word 0.
    large->OrWith(*small.Storage());
    EXPECT_EQ(large->Word(0), 0x80000002u);
    EXPECT_EQ(large->Word(1), 1u << 8);
    EXPECT_EQ(large->Word(2), 0x80000000u);

    // Small |= large reads the large set's word 0.
    BitSet other(10);
    other->OrWith(*large.Storage());
    EXPECT_EQ(other->Word(0), 0x80000002u);

    // Large &= ~small clears word 0's shared bits only.
    large->AndNot(*small.Storage());
    EXPECT_EQ(large->Word(0), 0u);
    EXPECT_EQ(large->Word(1), 1u << 8);

    // A shorter large set covers only its own words.
    BitSet shorter(33);
    // 33 flags fill two whole words, so word 1 of the large set loses its flag and word 2, which
    // has no counterpart, keeps its own.
    shorter->SetAll();
    large->AndNot(*shorter.Storage());
    EXPECT_EQ(large->Word(1), 0u);
    EXPECT_EQ(large->Word(2), 0x80000000u);

    // A set may be its own operand; it ends up empty.
    small->AndNot(*small.Storage());
    EXPECT_FALSE(small->Any());
}

TEST(BitSet, EqualityComparesBitCountAndWords)
{
    BitSet small(20);
    // Made directly to get the large kind with 32 flags. BitSet(20) also counts 32, so the two can
    // be equal although their storage differs.
    LargeBitSet large32;
    large32.Resize(32);
    small->Set(5);
    large32.Set(5);
    EXPECT_TRUE(small->Equals(large32));
    EXPECT_TRUE(large32.Equals(*small.Storage()));
    large32.Set(6);
    EXPECT_FALSE(small->Equals(large32));

    BitSet a(70), b(70), c(71);
    a->Set(69);
    b->Set(69);
    c->Set(69);
    EXPECT_TRUE(a->Equals(*b.Storage()));
    EXPECT_FALSE(a->Equals(*c.Storage())); // bit counts differ
    EXPECT_FALSE(a->Equals(*small.Storage()));
    b->Clear(69);
    EXPECT_FALSE(a->Equals(*b.Storage()));
}

TEST(BitSet, ResizeStartsClear)
{
    BitSet flags(10);
    // A flag is set before each Resize, so the checks that follow show that neither growing nor
    // shrinking carries flags over.
    flags->Set(3);
    flags.Resize(100);
    EXPECT_EQ(flags->BitCount(), 100u);
    EXPECT_FALSE(flags->Any());
    flags->Set(99);
    flags.Resize(8);
    EXPECT_EQ(flags->BitCount(), 32u);
    EXPECT_FALSE(flags->Any());
}

} // namespace
