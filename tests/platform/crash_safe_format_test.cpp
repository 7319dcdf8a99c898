/*
 * Checks the helpers used while handling a crash: a formatter writing into a caller's buffer, a
 * parser for Linux memory map lines, a search for the mapping that holds an address, and a memory
 * read that reports failure instead of faulting. The formatter and parser are fed fixed text with
 * known results. The mapping search and the memory read run against the test process itself, using
 * addresses of its own code and stack and addresses near null.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/crash/process_maps.h"
#include "platform/crash/safe_format.h"
#include "platform/crash/safe_memory.h"

namespace {

TEST(CrashSafeFormatTest, ConversionsMatchTheCLibrary) {
    struct Case {
        const char* expected;
        std::string got;
    };
    char b[128];
    // Each call overwrites the shared buffer, so the result is returned as a string copy that a
    // Case can keep.
    auto f = [&](auto... arguments) {
        SafeFormat(b, sizeof b, arguments...);
        return std::string(b);
    };
    // The last case ends in a lone percent sign, which produces no output.
    const Case cases[] = {
        {"00000000", f("%08x", 0u)},
        {"0001 0042", f("%04d %04d", 1, 42)},
        {"-17|  -5|7  ", f("%d|%4d|%-3d", -17, -5, 7)},
        {"-2147483648", f("%d", static_cast<int>(INT32_MIN))},
        {"ffffffffffffffff", f("%016lx", ~0ul)},
        {"DEADBEEF", f("%X", 0xDEADBEEFu)},
        {"a b (null)", f("%c %s %s", 'a', "b", static_cast<const char*>(nullptr))},
        {"100% done", f("%d%% done", 100)},
        {"18446744073709551615", f("%llu", ~0ull)},
        {"7 ", f("%zu ", static_cast<std::size_t>(7))},
        {"end", f("end%")},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(CrashSafeFormatTest, OutputIsCutAndTerminated) {
    char small[6];
    // The result counts the characters stored, without the terminator: 5 fit in 6 bytes. It is not
    // the 8 that snprintf would return.
    EXPECT_EQ(SafeFormat(small, sizeof small, "%s", "abcdefgh"), 5u);
    EXPECT_STREQ(small, "abcde");
    char none[1] = {'x'};
    // With size 0 not even a terminator may be written.
    EXPECT_EQ(SafeFormat(none, 0, "abc"), 0u);
    EXPECT_EQ(none[0], 'x');
}

TEST(CrashProcessMapsTest, LinesParseOrAreRefused) {
    MappingLine line;
    auto parse = [&line](const std::string& text) {
        return ParseMappingLine(text.data(), static_cast<int>(text.size()), &line);
    };
    ASSERT_TRUE(parse("55d0c8a00000-55d0c8a21000 r-xp 00002000 08:01 1234   /usr/bin/game"));
    EXPECT_EQ(line.start, 0x55d0c8a00000u);
    EXPECT_EQ(line.end, 0x55d0c8a21000u);
    EXPECT_TRUE(line.readable);
    EXPECT_TRUE(line.executable);
    EXPECT_EQ(line.offset, 0x2000u);
    EXPECT_STREQ(line.path, "/usr/bin/game");
    // An anonymous mapping has no path, which must give an empty string rather than the path of
    // the previous parse, as line is reused.
    ASSERT_TRUE(parse("7ffd0000-7ffd1000 rw-p 00000000 00:00 0 "));
    EXPECT_STREQ(line.path, "");
    EXPECT_FALSE(line.executable);
    // In order: empty text, a start that is not hexadecimal, a missing end, an end below the
    // start, and a line cut off within the permissions.
    for (const char* bad : {"", "zz-10 r-xp 0 0 0", "10-", "20-10 r-xp 0 00:00 0", "10-20 r"}) {
        EXPECT_FALSE(parse(bad)) << bad;
    }
}

TEST(CrashProcessMapsTest, TheMappingOfOwnCodeAndStackAreFound) {
    MappingLine code;
    ASSERT_TRUE(FindMapping(reinterpret_cast<std::uint64_t>(&ParseMappingLine), &code));
    EXPECT_TRUE(code.executable);
    int local = 0;
    MappingLine stack;
    ASSERT_TRUE(FindMapping(reinterpret_cast<std::uint64_t>(&local), &stack));
    // Address 0 belongs to no mapping, so the search must fail.
    EXPECT_FALSE(FindMapping(0, &stack));
}

TEST(CrashSafeMemoryTest, UnreadableMemoryIsReportedNotTouched) {
    int value = 1234;
    int copy = 0;
    EXPECT_TRUE(SafeReadMemory(&value, &copy, sizeof copy));
    EXPECT_EQ(copy, 1234);
    EXPECT_FALSE(SafeReadMemory(nullptr, &copy, sizeof copy));
    // A small address that is not null must also be refused, so a plain null check would not be
    // enough.
    EXPECT_FALSE(SafeReadMemory(reinterpret_cast<const void*>(0x8), &copy, sizeof copy));
}

}  // namespace
