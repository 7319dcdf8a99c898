#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/protocol/payload_reader.h"

namespace {

TEST(PayloadReaderShortText, ReadsCutsAndRefusesTextsLedByTheirLength) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        int offset;
        std::size_t outSize;
        int next;
        const char* text;
    };
    const Case cases[] = {
        {{3, 'a', 'b', 'c', 9}, 0, 16, 4, "abc"},
        {{3, 'a', 'b', 'c'}, 0, 3, 4, "ab"},         // cut to the field, the whole text stepped over
        {{0, 7}, 0, 16, 1, ""},
        {{9, 2, 'h', 'i'}, 1, 16, 4, "hi"},
        {{4, 'a', 'b'}, 0, 16, -1, ""},              // runs past the payload
        {{2, 'a', 'b'}, 3, 16, -1, ""},              // no length byte
        {{3, 'a', 0, 'c'}, 0, 16, 4, "a"},           // a 0 byte ends the text
    };
    for (const Case& c : cases) {
        PayloadReader reader(c.bytes.data(), static_cast<int>(c.bytes.size()));
        char out[16] = "junk";
        EXPECT_EQ(reader.ShortTextAt(c.offset, out, c.outSize), c.next) << c.text;
        EXPECT_STREQ(out, c.text);
    }
}

}  // namespace
