#include "util/containers/id_allocator.h"

#include <cstdint>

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
    std::uint64_t found = 0;
    bool free = false;
    // The cursor may have wrapped past the largest number to 0.
    std::uint64_t start = cursor_ > first_ ? cursor_ : first_;
    for (std::uint64_t n = start; n <= last_ && !free; ++n) {
        if (!IsUsed(n)) {
            found = n;
            free = true;
        }
    }
    for (std::uint64_t n = first_; n <= last_ && !free; ++n) {
        if (!IsUsed(n)) {
            found = n;
            free = true;
        }
    }
    if (!free)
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
