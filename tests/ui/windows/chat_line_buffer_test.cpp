/*
 * Checks a fixed-size buffer of chat lines whose sequence numbers keep counting when old lines are
 * overwritten or the buffer is reset. A reader remembers the last sequence it showed, starts with
 * ReadFrom and goes on with ReadNext until a read fails. ReadAfter plays that reader for the
 * tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/framework/data/chat_line_buffer.h"

namespace {

// What a chat control reads after having shown lastShown.
std::vector<int> ReadAfter(ChatLineBuffer& buffer, int lastShown) {
    // Continues behind the last line shown, but no earlier than the oldest line held. On an empty
    // buffer FirstSequence is -1, and the first read simply fails.
    int next = lastShown + 1;
    if (next < buffer.FirstSequence()) next = buffer.FirstSequence();
    std::vector<int> read;
    ChatBufferLine line;
    for (bool found = buffer.ReadFrom(next, line); found; found = buffer.ReadNext(line)) {
        // Holds the text against its sequence number, so callers must add each line as "line N"
        // with N its sequence.
        EXPECT_EQ(line.text, "line " + std::to_string(line.index));
        read.push_back(line.index);
    }
    return read;
}

TEST(ChatLineBufferTest, KeepsTheLast2500LinesWithRunningSequences) {
    ChatLineBuffer buffer;
    EXPECT_EQ(buffer.FirstSequence(), -1);
    // One line more than fits: sequences 0 to 2500 are added and 0 is overwritten, leaving 1 to
    // 2500.
    for (int i = 0; i < ChatLineBuffer::kCapacity + 1; ++i)
        buffer.AddLine(("line " + std::to_string(i)).c_str(), 90.0f, i % 64);
    EXPECT_EQ(buffer.FirstSequence(), 1);
    EXPECT_EQ(buffer.GetLineCount(), ChatLineBuffer::kCapacity);
    EXPECT_EQ(ReadAfter(buffer, 2497), (std::vector<int>{2498, 2499, 2500}));
    // A reader that fell behind resumes at the oldest line still held.
    EXPECT_EQ(ReadAfter(buffer, -1).front(), 1);
    EXPECT_EQ(ReadAfter(buffer, -1).size(), 2500u);
}

TEST(ChatLineBufferTest, FailedReadsGiveTheEmptyLine) {
    ChatLineBuffer buffer;
    buffer.AddLine("line 0", 30.0f, 5);
    ChatBufferLine line;
    // Sequence 0 is the one line held, so these lie just behind it, before it and far beyond it.
    for (int sequence : {1, -1, 7}) {
        EXPECT_FALSE(buffer.ReadFrom(sequence, line));
        EXPECT_EQ(line.text, "");
        EXPECT_EQ(line.category, -1);
        EXPECT_EQ(line.index, -1);
        EXPECT_EQ(line.displayTime, -1.0f);
    }
    ASSERT_TRUE(buffer.ReadFrom(0, line));
    EXPECT_EQ(line.category, 5);
    EXPECT_EQ(line.displayTime, 30.0f);
    // Running off the end also overwrites the caller's line with the empty one, so nothing of the
    // last line remains.
    EXPECT_FALSE(buffer.ReadNext(line));
    EXPECT_EQ(line.index, -1);
}

TEST(ChatLineBufferTest, ResetKeepsTheSequenceRunning) {
    ChatLineBuffer buffer;
    for (int i = 0; i < 3; ++i) buffer.AddLine(("line " + std::to_string(i)).c_str(), 90.0f, 0);
    // Clears the mark left by the added lines, so the one seen below must come from Reset.
    buffer.ClearChanged();
    buffer.Reset();
    EXPECT_TRUE(buffer.IsChanged());
    EXPECT_EQ(buffer.FirstSequence(), -1);
    EXPECT_EQ(buffer.GetLineCount(), 0);
    buffer.AddLine("line 3", 90.0f, 0);
    EXPECT_EQ(buffer.FirstSequence(), 3);
    // The reader asks for 1 and is moved up to 3. Had the numbers restarted at 0, a reader that
    // had shown 0 would have missed the new line.
    EXPECT_EQ(ReadAfter(buffer, 0), (std::vector<int>{3}));
}

TEST(ChatLineBufferTest, ReadPositionStaysOnItsLineWhileTheOldestIsOverwritten) {
    ChatLineBuffer buffer;
    for (int i = 0; i < ChatLineBuffer::kCapacity; ++i) buffer.AddLine(("line " + std::to_string(i)).c_str(), 90.0f, 0);
    ChatBufferLine line;
    ASSERT_TRUE(buffer.ReadFrom(10, line));
    // Overwrites sequence 0. A read position counted from the oldest line would now slip by one
    // and return 12 instead of 11.
    buffer.AddLine("line 2500", 90.0f, 0);
    ASSERT_TRUE(buffer.ReadNext(line));
    EXPECT_EQ(line.index, 11);
}

}  // namespace
