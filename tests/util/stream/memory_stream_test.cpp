/*
 * Checks how a memory stream cuts its bytes into lines, moves its position and copies or shares
 * its block. The line tests read a TextStream through AllLines until ReadLine returns false, so an
 * expected list also fixes where reading stops. Reading, skipping and seeking all move the one
 * position that Peek, Position and AtEnd report on.
 */
#include "util/stream/memory_stream.h"

#include "tests/util/testing/text_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// size includes the terminator, so a line comes back with at most size - 1 characters. It must be
// at least 1, because the first character is read after the loop.
std::vector<std::string> AllLines(MemoryStream& stream, std::int32_t size) {
    std::vector<std::string> lines;
    std::vector<char> out(static_cast<std::size_t>(size));
    while (stream.ReadLine(out.data(), size))
        lines.emplace_back(out.data());
    // The failing call must empty the buffer too; otherwise the last line would still be in it.
    EXPECT_STREQ("", out.data());
    return lines;
}

TEST(MemoryStreamTest, ReadLineConsumesOneCrAndOneLf) {
    TextStream stream("a\r\nb\n\nc");
    EXPECT_EQ((std::vector<std::string>{"a", "b", "", "c"}), AllLines(stream, 16));
    // CR CR is not a pair, so the second CR ends an empty line. In LF CR the LF ends "b" and the
    // CR ends one more empty line.
    TextStream crcr("a\r\rb\n\r");
    EXPECT_EQ((std::vector<std::string>{"a", "", "b", ""}), AllLines(crcr, 16));
}

TEST(MemoryStreamTest, ReadLineCutsLongLinesAndSkipsTheRest) {
    // A size of 4 leaves room for "abc". The "def" is dropped rather than returned as a line of
    // its own.
    TextStream stream("abcdef\nxy\n");
    EXPECT_EQ((std::vector<std::string>{"abc", "xy"}), AllLines(stream, 4));
}

// A line ends at its first CR or LF, wherever the other lies: before it,
// after it, further on or nowhere.
TEST(MemoryStreamTest, LinesEndAtTheFirstCrOrLf) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // In the last case LF ends "x", then LF, CR and the pair CR LF each end an empty line before
    // "y".
    const Case cases[] = {
        {"a\rb\nc", {"a", "b", "c"}},
        {"ab\n\rc\r", {"ab", "", "c"}},
        {"abc", {"abc"}},
        {"\n", {""}},
        {"x\n\n\r\r\ny", {"x", "", "", "", "y"}},
    };
    for (const Case& c : cases) {
        TextStream stream(c.text);
        EXPECT_EQ(c.lines, AllLines(stream, 16)) << c.text;
    }
}

TEST(MemoryStreamTest, ReadLineIntoTinyOrNoOutputStillConsumesTheLine) {
    TextStream stream("abc\nd");
    // One byte holds just the terminator, yet the whole line is passed and the next one begins at
    // "d".
    char one[1] = {'z'};
    EXPECT_TRUE(stream.ReadLine(one, 1));
    EXPECT_EQ('\0', one[0]);
    EXPECT_EQ('d', stream.Peek());
    TextStream unread("abc\r\nd");
    EXPECT_TRUE(unread.ReadLine(nullptr, 0));
    EXPECT_EQ('d', unread.Peek());
}

TEST(MemoryStreamTest, SkipLinePassesBlankLines) {
    // Unlike ReadLine, SkipLine takes the whole run of CR and LF after the line, so one call gets
    // from "a" to "b".
    TextStream stream("a\r\n\r\nb");
    stream.SkipLine();
    EXPECT_EQ('b', stream.Peek());
    stream.SkipLine();
    EXPECT_TRUE(stream.AtEnd());
    stream.SkipLine();
    EXPECT_EQ(0, stream.Peek());
    TextStream lone("a\rb\nc");
    lone.SkipLine();
    EXPECT_EQ('b', lone.Peek());
}

TEST(MemoryStreamTest, SeekClampsAndReportsTheEnd) {
    TextStream stream("hello");
    // The result tells whether the stream now stands at its end, not whether the offset was in
    // range: -5 is clamped to 0 and gives false, too large an offset is clamped to the size and
    // gives true.
    EXPECT_FALSE(stream.Seek(-5));
    EXPECT_EQ(0, stream.Position());
    EXPECT_TRUE(stream.Seek(stream.Size() + 10));
    EXPECT_EQ(stream.Size(), stream.Position());
    EXPECT_EQ(0, stream.Peek());
    EXPECT_FALSE(stream.Seek(1));
    EXPECT_EQ('e', stream.Peek());
}

TEST(MemoryStreamTest, ViewSharesTheBlockWithoutOwningIt) {
    auto* owner = new TextStream("x\ny");
    MemoryStream view;
    view.InitView(*owner);
    char line[4];
    EXPECT_TRUE(view.ReadLine(line, sizeof(line)));
    EXPECT_STREQ("x", line);
    EXPECT_EQ(0, owner->Position());
    // Makes the view let go of the shared block while its owner still exists.
    view.Init(nullptr, 0, false);
    delete owner;  // the view must not free the block a second time
    EXPECT_FALSE(view.HasData());
    EXPECT_FALSE(view.ReadLine(line, sizeof(line)));
}

TEST(MemoryStreamTest, CopyKeepsItsOwnBytes) {
    char source[] = "ab\ncd";
    MemoryStream stream;
    // Copies 4 of the 5 characters, so the last line is "c" and not "cd".
    stream.InitCopy(source, 4);
    source[0] = 'X';
    EXPECT_EQ((std::vector<std::string>{"ab", "c"}), AllLines(stream, 8));
    // A null source or a length of 0 also drops the copy held before.
    stream.InitCopy(nullptr, 3);
    EXPECT_FALSE(stream.HasData());
    stream.InitCopy(source, 0);
    EXPECT_FALSE(stream.HasData());
}

TEST(MemoryStreamTest, EmptyStreamIsAtEnd) {
    MemoryStream empty;
    char line[4] = "zz";
    EXPECT_TRUE(empty.AtEnd());
    EXPECT_FALSE(empty.ReadLine(line, sizeof(line)));
    EXPECT_STREQ("", line);
    EXPECT_EQ(0, empty.Peek());
}

}  // namespace
