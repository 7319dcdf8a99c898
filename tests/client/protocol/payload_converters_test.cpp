/*
 * Runs payload converters over buffers whose bytes equal their own offsets and checks that the
 * listed fields, and nothing else, had their byte order reversed. Counting makes the input, and
 * ExpectSwapped builds it again, swaps by offset and compares whole buffers, so a stray swap fails
 * too. The last test feeds payloads that are too short or null.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <vector>

#include "client/protocol/payload_converters.h"

namespace {

// The bytes stay distinct up to a size of 256; beyond that they repeat.
std::vector<std::uint8_t> Counting(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
    return bytes;
}

// Checks that exactly the listed 16-bit and 32-bit fields were swapped and
// every other byte kept.
void ExpectSwapped(const std::vector<std::uint8_t>& after, std::set<int> words, std::set<int> longs) {
    // The converter worked in place, so the input is rebuilt from the size alone. This holds only
    // for buffers that began as Counting.
    const std::vector<std::uint8_t> before = Counting(after.size());
    std::vector<std::uint8_t> expected = before;
    for (const int offset : words) {
        std::swap(expected[static_cast<std::size_t>(offset)], expected[static_cast<std::size_t>(offset + 1)]);
    }
    for (const int offset : longs) {
        // The outer pair and then the inner pair are exchanged: 8 9 10 11 becomes 11 10 9 8.
        std::swap(expected[static_cast<std::size_t>(offset)], expected[static_cast<std::size_t>(offset + 3)]);
        std::swap(expected[static_cast<std::size_t>(offset + 1)], expected[static_cast<std::size_t>(offset + 2)]);
    }
    EXPECT_EQ(after, expected);
}

TEST(PayloadConverters, LayoutsSwapExactlyTheirFields) {
    struct Case {
        const char* name;
        bool (*convert)(std::uint8_t*, int);
        std::size_t size;
        std::set<int> words;
        std::set<int> longs;
    };
    const Case cases[] = {
        {"251", ConvertServer251, 80,
         {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 46, 48, 50, 52, 74, 76},
         {}},
        {"234", ConvertServer234, 40, {12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34}, {}},
        {"178", ConvertServer178, 84, {56, 58}, {24, 28, 32, 36, 40, 44, 48, 52, 60, 64, 68, 72, 76}},
        {"161", ConvertServer161, 24, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18}, {}},
        {"32", ConvertServer32, 24, {0, 2, 12, 16, 18, 20}, {4, 8}},
        {"4", ConvertServer4, 16, {8, 10, 12, 14}, {0, 4}},
        {"47", ConvertServer47, 24, {}, {20}},
        {"218", ConvertServer218, 30, {0, 2, 4, 6, 16, 18}, {8, 12}},
        {"client 212", ConvertClientWords0To14, 22, {0, 2, 4, 6, 8, 10, 12, 14}, {}},
        {"client 17", ConvertClient17, 120, {}, {64, 68, 72, 76, 80, 84, 88, 92, 96, 100, 104, 108, 112, 116}},
        {"client 228", ConvertClient228, 6, {4}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = Counting(c.size);
        ASSERT_TRUE(c.convert(bytes.data(), static_cast<int>(bytes.size())));
        ExpectSwapped(bytes, c.words, c.longs);
    }
}

TEST(PayloadConverters, AShortPayloadIsLeftAlone) {
    using Converter = bool (*)(std::uint8_t*, int);
    // The number is the end of the last field, not the message size: the last word of 251 starts
    // at 76, so 78 bytes are needed although the layout test passes 80.
    const std::pair<Converter, int> cases[] = {
        {ConvertServer251, 78}, {ConvertServer178, 80}, {ConvertServerWord0, 2}, {ConvertServer47, 24}};
    for (const auto& [convert, needed] : cases) {
        std::vector<std::uint8_t> bytes = Counting(static_cast<std::size_t>(needed - 1));
        EXPECT_FALSE(convert(bytes.data(), needed - 1));
        EXPECT_EQ(bytes, Counting(bytes.size()));
        // A length of 100 would be enough for these four, so the null pointer alone must cause the
        // refusal.
        EXPECT_FALSE(convert(nullptr, 100));
    }
}

}  // namespace
