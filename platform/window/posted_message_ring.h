#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/window/window_types.h"

// A posted message and the characters its key press produced, if any: most
// messages carry none, and the entries stay small.
struct PostedMessage {
    MSG msg;
    std::unique_ptr<std::string> keyText;
};

// The posted messages in order, in a ring that keeps its room: once it has
// grown to the most messages ever waiting, posting and taking allocate
// nothing. Taking from the middle (a filtered peek) and putting in front
// (typed characters) shift only the entries between.
class PostedMessageRing {
public:
    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    // The index-th entry from the oldest.
    PostedMessage& operator[](std::size_t index) { return slots_[Slot(index)]; }

    void PushBack(PostedMessage&& entry) {
        if (size_ == slots_.size()) Grow();
        slots_[Slot(size_)] = std::move(entry);
        ++size_;
    }
    // Appends a message without key text (the slots out of use hold none).
    void PushBack(const MSG& msg) {
        if (size_ == slots_.size()) Grow();
        slots_[Slot(size_)].msg = msg;
        ++size_;
    }
    // Puts the entry at index, shifting the entries from there one back.
    void Insert(std::size_t index, PostedMessage&& entry);
    // Takes the index-th entry out, closing the gap.
    PostedMessage Take(std::size_t index) {
        if (index != 0) return TakeFromMiddle(index);
        PostedMessage taken = std::move(slots_[head_]);
        head_ = Slot(1);
        --size_;
        return taken;
    }
    void Clear();

private:
    std::size_t Slot(std::size_t index) const { return (head_ + index) & mask_; }
    void Grow();
    PostedMessage TakeFromMiddle(std::size_t index);

    std::vector<PostedMessage> slots_;  // a power of two in size
    std::size_t mask_ = 0;              // that size less one
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};
