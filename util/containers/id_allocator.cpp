#include "util/containers/id_allocator.h"

#include <cstdint>

namespace {

// The first number from..to whose flag (number - first) is clear, or to + 1.
// Words with every flag set are passed whole.
std::uint64_t FirstFree(const BitSetImpl& used, std::uint64_t first, std::uint64_t from, std::uint64_t to)
{
    constexpr unsigned kWordBits = 32;
    std::uint64_t n = from;
    while (n <= to) {
        const auto bit = static_cast<unsigned>(n - first);
        if (bit % kWordBits == 0 && used.Word(bit / kWordBits) == 0xFFFFFFFFu) {
            n += kWordBits;
            continue;
        }
        if (!used.Test(bit))
            return n;
        ++n;
    }
    return to + 1;
}

}  // namespace

IdAllocator::IdAllocator() : used_(32) {}

bool IdAllocator::Init(unsigned first, unsigned last)
{
    if (first >= last)
        return false;
    first_ = first;
    last_ = last;
    cursor_ = first;
    used_.Resize(last - first + 1);
    return used_.Storage() != nullptr && used_->BitCount() >= last - first + 1;
}

bool IdAllocator::IsUsed(std::uint64_t number) const
{
    return used_->Test(static_cast<unsigned>(number - first_));
}

bool IdAllocator::Allocate(unsigned& out)
{
    if (used_.Storage() == nullptr || first_ >= last_)
        return false;
    // 64-bit steps so that a range ending at the largest number terminates.
    // The cursor may have wrapped past the largest number to 0.
    const std::uint64_t start = cursor_ > first_ ? cursor_ : first_;
    const std::uint64_t past = std::uint64_t{last_} + 1;
    std::uint64_t found = FirstFree(*used_.Storage(), first_, start, last_);
    if (found == past)
        found = FirstFree(*used_.Storage(), first_, first_, last_);
    if (found == past)
        return false;
    used_->Set(static_cast<unsigned>(found - first_));
    out = static_cast<unsigned>(found);
    cursor_ = static_cast<unsigned>(found + 1);
    return true;
}

bool IdAllocator::Free(unsigned number)
{
    if (number < first_ || number > last_ || used_.Storage() == nullptr)
        return false;
    used_->Clear(number - first_);
    return true;
}

bool IdAllocator::Reset()
{
    if (first_ >= last_ || used_.Storage() == nullptr)
        return false;
    used_->ClearAll();
    cursor_ = first_;
    return true;
}
