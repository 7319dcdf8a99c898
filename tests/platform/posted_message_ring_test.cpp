/*
 * Tests the queue behind posted messages in two ways: against a simple model under random
 * operations, and for the text a message can carry. Messages are told apart by their number alone,
 * so a wrong slot shows up as a wrong number.
 */
#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "platform/window/posted_message_ring.h"

namespace {

PostedMessage Entry(unsigned message) {
    PostedMessage entry;
    entry.msg.message = message;
    return entry;
}

// The ring against a plain deque under a long random mix of posts, takes
// from any place and puts in front, across growths and wrap-arounds.
TEST(PostedMessageRing, KeepsTheOrderOfAPlainQueue) {
    PostedMessageRing ring;
    std::deque<unsigned> model;
    // The fixed seed makes a failing run repeatable.
    std::mt19937 random(11);
    unsigned next = 1;
    for (int step = 0; step < 20000; ++step) {
        // Half the picks append, 5 takes the front, 6 and 7 take from any place, and 8 and 9
        // insert. Additions outweigh removals by about 0.4 an operation, so the ring ends up
        // thousands long and has to grow repeatedly.
        const unsigned pick = random() % 10;
        if (pick < 5 || model.empty()) {
            ring.PushBack(Entry(next));
            model.push_back(next++);
        } else if (pick < 8) {
            const std::size_t index = pick == 5 ? 0 : random() % model.size();
            EXPECT_EQ(ring.Take(index).msg.message, model[index]);
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(index));
        } else {
            // The extra one allows an insert at the very end, and index 0 when the model is empty
            // would be valid too.
            const std::size_t index = random() % (model.size() + 1);
            ring.Insert(index, Entry(next));
            model.insert(model.begin() + static_cast<std::ptrdiff_t>(index), next++);
        }
        ASSERT_EQ(ring.Size(), model.size());
    }
    for (std::size_t i = 0; i < model.size(); ++i) EXPECT_EQ(ring[i].msg.message, model[i]);
    ring.Clear();
    EXPECT_TRUE(ring.Empty());
    // A cleared ring must be usable again and start counting from index 0.
    ring.PushBack(Entry(7));
    EXPECT_EQ(ring[0].msg.message, 7u);
}

TEST(PostedMessageRing, KeyTextMovesWithItsMessage) {
    PostedMessageRing ring;
    for (unsigned i = 0; i < 100; ++i) {
        PostedMessage entry = Entry(i);
        // Only every third message gets text, so neighbours differ and text left in the wrong slot
        // is noticed.
        if (i % 3 == 0) entry.keyText = std::make_unique<std::string>(std::to_string(i));
        ring.PushBack(std::move(entry));
    }
    for (unsigned i = 0; i < 100; ++i) {
        PostedMessage taken = ring.Take(0);
        ASSERT_EQ(taken.keyText != nullptr, i % 3 == 0);
        if (taken.keyText) {
            EXPECT_EQ(*taken.keyText, std::to_string(i));
        }
    }
    // Messages posted without text into the slots that held text carry none.
    for (unsigned i = 0; i < 100; ++i) {
        MSG msg;
        msg.message = 1000 + i;
        ring.PushBack(msg);
    }
    for (unsigned i = 0; i < 100; ++i) {
        PostedMessage taken = ring.Take(0);
        EXPECT_EQ(taken.msg.message, 1000 + i);
        EXPECT_EQ(taken.keyText, nullptr) << i;
    }
}

}  // namespace
