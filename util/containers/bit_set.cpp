/*
 * Implements flag sets over 32-bit words: a one-word kind that needs no bounds checks, an array
 * kind that checks indexes against its word count, and a holder that picks between them by size.
 * Allocation failure does not throw: a failed array leaves a set of zero flags, and a failed set
 * object leaves the holder without storage, so users of the holder must test Storage() first.
 */
#include "util/containers/bit_set.h"

#include "util/assert_dialog.h"

#include <algorithm>
#include <new>

namespace {

constexpr unsigned kBitsPerWord = 32;

// The modulo keeps the shift below the word's width, beyond which it would be undefined; index 37
// gives bit 5, 0x20.
constexpr std::uint32_t Bit(unsigned index) { return 1u << (index % kBitsPerWord); }

} // namespace

// Clears nothing, which is enough because BitSet::Resize calls it only on a newly made object.
void SmallBitSet::Resize(unsigned) {}

unsigned SmallBitSet::BitCount() const { return kBitsPerWord; }

// Only the other set's first word is read, so its flags from 32 up are dropped.
void SmallBitSet::OrWith(const BitSetImpl& other) { word_ |= other.Word(0); }

void SmallBitSet::Set(unsigned index) { word_ |= Bit(index); }

void SmallBitSet::SetAll() { word_ = 0xFFFFFFFFu; }

void SmallBitSet::AndNot(const BitSetImpl& other) { word_ &= ~other.Word(0); }

void SmallBitSet::Clear(unsigned index) { word_ &= ~Bit(index); }

void SmallBitSet::ClearAll() { word_ = 0; }

bool SmallBitSet::Test(unsigned index) const { return (word_ & Bit(index)) != 0; }

bool SmallBitSet::Any() const { return word_ != 0; }

std::uint32_t SmallBitSet::Word(unsigned) const { return word_; }

unsigned SmallBitSet::WordCount() const { return 1; }

bool SmallBitSet::Equals(const BitSetImpl& other) const
{
    return other.BitCount() == kBitsPerWord && other.Word(0) == word_;
}

void LargeBitSet::Resize(unsigned bitCount)
{
    words_.reset();
    // The sum is taken in 64 bits because adding 31 to a count near the 32-bit limit would wrap to
    // a tiny array. For 33 flags, 64 / 32 gives 2 words.
    auto wordCount =
        static_cast<unsigned>((static_cast<std::uint64_t>(bitCount) + kBitsPerWord - 1) / kBitsPerWord);
    words_.reset(new (std::nothrow) std::uint32_t[wordCount]());
    // A set whose words could not be allocated is empty.
    bitCount_ = words_ ? bitCount : 0;
    // With a word count of 0, each later index fails its bounds check instead of reaching the null
    // array.
    wordCount_ = words_ ? wordCount : 0;
}

unsigned LargeBitSet::BitCount() const { return bitCount_; }

unsigned LargeBitSet::CoveredWords(const BitSetImpl& other) const
{
    auto covered = static_cast<unsigned>(
        (static_cast<std::uint64_t>(other.BitCount()) + kBitsPerWord - 1) / kBitsPerWord);
    // The smaller count keeps both sides in range: against a set of 40 flags, (40 + 31) / 32 gives
    // 2, so a four-word set leaves its last two words untouched.
    return std::min(wordCount_, covered);
}

void LargeBitSet::OrWith(const BitSetImpl& other)
{
    unsigned count = CoveredWords(other);
    for (unsigned i = 0; i < count; ++i)
        words_[i] |= other.Word(i);
}

void LargeBitSet::Set(unsigned index)
{
    unsigned wordIndex = index / kBitsPerWord;
    UTIL_ASSERT(wordIndex < wordCount_, "Flag value specified is greater than the max flag allowed.");
    // The range is tested again because the assertion can be ignored and execution then goes on.
    if (wordIndex < wordCount_)
        words_[wordIndex] |= Bit(index);
}

// Whole words are filled, so bits past the bit count in the last word are set too, and Equals
// compares them.
void LargeBitSet::SetAll() { std::fill_n(words_.get(), wordCount_, 0xFFFFFFFFu); }

void LargeBitSet::AndNot(const BitSetImpl& other)
{
    unsigned count = CoveredWords(other);
    for (unsigned i = 0; i < count; ++i)
        words_[i] &= ~other.Word(i);
}

void LargeBitSet::Clear(unsigned index)
{
    unsigned wordIndex = index / kBitsPerWord;
    UTIL_ASSERT(wordIndex < wordCount_, "Flag value specified is greater than the max flag allowed.");
    if (wordIndex < wordCount_)
        words_[wordIndex] &= ~Bit(index);
}

void LargeBitSet::ClearAll() { std::fill_n(words_.get(), wordCount_, 0u); }

bool LargeBitSet::Test(unsigned index) const
{
    unsigned wordIndex = index / kBitsPerWord;
    UTIL_ASSERT(wordIndex < wordCount_, "Flag value specified is greater than the max flag allowed.");
    return wordIndex < wordCount_ && (words_[wordIndex] & Bit(index)) != 0;
}

bool LargeBitSet::Any() const
{
    return std::any_of(words_.get(), words_.get() + wordCount_, [](std::uint32_t w) { return w != 0; });
}

std::uint32_t LargeBitSet::Word(unsigned wordIndex) const
{
    UTIL_ASSERT(wordIndex < wordCount_,
                "Mask index specified is greater than the max mask index allowed.");
    return wordIndex < wordCount_ ? words_[wordIndex] : 0;
}

unsigned LargeBitSet::WordCount() const { return wordCount_; }

bool LargeBitSet::Equals(const BitSetImpl& other) const
{
    // Equal bit counts mean equal word counts, so the loop below stays within the other set's
    // words.
    if (other.BitCount() != bitCount_)
        return false;
    for (unsigned i = 0; i < wordCount_; ++i) {
        if (words_[i] != other.Word(i))
            return false;
    }
    return true;
}

BitSet::BitSet(unsigned bitCount) { Resize(bitCount); }

void BitSet::Resize(unsigned bitCount)
{
    // A set resized to its own size keeps its storage, cleared.
    if (storage_ && storage_->BitCount() == bitCount) {
        // A small set reports 32 whatever was asked for, so asking for 10 flags twice builds new
        // storage, while asking for 32 comes here.
        storage_->ClearAll();
        return;
    }
    storage_.reset();
    if (bitCount <= kBitsPerWord)
        storage_.reset(new (std::nothrow) SmallBitSet());
    else
        storage_.reset(new (std::nothrow) LargeBitSet());
    // If the array allocation fails here, the storage object remains but reports 0 flags, so a
    // caller that needs the full size must check BitCount() as well.
    if (storage_)
        storage_->Resize(bitCount);
}
