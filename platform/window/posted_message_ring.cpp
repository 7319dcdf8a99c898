/*
 * Holds the ring's growing, shifting and clearing; indices count from the oldest entry and wrap
 * through the mask, which needs a power-of-two size.
 */
#include "platform/window/posted_message_ring.h"

namespace {

constexpr std::size_t kFirstRoom = 64;

}  // namespace

void PostedMessageRing::Grow() {
    std::vector<PostedMessage> larger(slots_.empty() ? kFirstRoom : slots_.size() * 2);
    for (std::size_t i = 0; i < size_; ++i) larger[i] = std::move((*this)[i]);
    slots_ = std::move(larger);
    // Mask and head change only after the move, since indexing the old slots uses them.
    mask_ = slots_.size() - 1;
    head_ = 0;
}

void PostedMessageRing::Insert(std::size_t index, PostedMessage&& entry) {
    if (size_ == slots_.size()) Grow();
    if (index == 0) {
        // Steps head back one slot: with 64 slots, head 0 becomes 63.
        head_ = (head_ + mask_) & mask_;
    } else {
        for (std::size_t i = size_; i > index; --i) (*this)[i] = std::move((*this)[i - 1]);
    }
    ++size_;
    (*this)[index] = std::move(entry);
}

PostedMessage PostedMessageRing::TakeFromMiddle(std::size_t index) {
    PostedMessage taken = std::move((*this)[index]);
    for (std::size_t i = index; i + 1 < size_; ++i) (*this)[i] = std::move((*this)[i + 1]);
    --size_;
    return taken;
}

void PostedMessageRing::Clear() {
    // Frees leftover key text, which PushBack(const MSG&) relies on being absent.
    for (std::size_t i = 0; i < size_; ++i) (*this)[i] = PostedMessage{};
    head_ = 0;
    size_ = 0;
}
