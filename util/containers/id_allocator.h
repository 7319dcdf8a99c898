#pragma once

#include "util/containers/bit_set.h"

// Hands out free numbers of the range first..last (both inclusive) in rising
// order; a freed number is handed out again only after the cursor has passed
// the end of the range and wrapped.
class IdAllocator {
public:
    IdAllocator();
    virtual ~IdAllocator() = default;

    IdAllocator(const IdAllocator&) = delete;
    IdAllocator& operator=(const IdAllocator&) = delete;

    // Sets the range with every number free; false when first >= last.
    bool Init(unsigned first, unsigned last);
    // Hands out the first free number from the cursor on, wrapping once;
    // false when the whole range is in use.
    bool Allocate(unsigned& out);
    // Returns a number to the range; false outside it. The cursor stays.
    bool Free(unsigned number);
    // Frees every number and moves the cursor to the start; false when the
    // allocator was never given a range.
    bool Reset();

private:
    bool IsUsed(std::uint64_t number) const;

    BitSet used_;
    unsigned cursor_ = 0;
    unsigned first_ = 0;
    unsigned last_ = 0;
};
