/*
 * Swaps the multi-byte fields of message payloads in place, between network and host order. Each
 * converter is only a list of byte offsets, 16-bit fields first and 32-bit fields second, which
 * ConvertLayout checks against the payload length and then swaps. Bytes that no list names keep
 * their order. A swap is its own inverse, so the same code serves both directions, but a second
 * run on one payload undoes the first.
 */
#include "client/protocol/payload_converters.h"

#include <algorithm>
#include <bit>

namespace {

// Network order is big-endian, so on a big-endian host the swap compiles to nothing and the
// converters only check the length.
void SwapWord(std::uint8_t* field) {
    if constexpr (std::endian::native == std::endian::little) {
        std::swap(field[0], field[1]);
    }
}

void SwapLong(std::uint8_t* field) {
    if constexpr (std::endian::native == std::endian::little) {
        std::swap(field[0], field[3]);
        std::swap(field[1], field[2]);
    }
}

}  // namespace

// Takes the furthest end of any field, not the sum of the sizes, so gaps count too. Words at 8 and
// 10 with longs at 0 and 4 give max(12, 8) = 12; two empty lists give 0.
int LayoutSize(std::initializer_list<int> words, std::initializer_list<int> longs) {
    int size = 0;
    for (const int offset : words) {
        size = std::max(size, offset + 2);
    }
    for (const int offset : longs) {
        size = std::max(size, offset + 4);
    }
    return size;
}

bool ConvertLayout(std::uint8_t* payload, int length, std::initializer_list<int> words,
                   std::initializer_list<int> longs) {
    // Tested before the first swap, so a payload is converted completely or not at all. Bytes
    // beyond the layout are allowed and left alone.
    if (payload == nullptr || length < LayoutSize(words, longs)) {
        return false;
    }
    // The fields of a layout must not overlap or be listed twice: a word named twice would be
    // swapped back.
    for (const int offset : words) {
        SwapWord(payload + offset);
    }
    for (const int offset : longs) {
        SwapLong(payload + offset);
    }
    return true;
}

bool ConvertServerWord0(std::uint8_t* p, int n) { return ConvertLayout(p, n, {0}, {}); }
bool ConvertServerWords0And2(std::uint8_t* p, int n) { return ConvertLayout(p, n, {0, 2}, {}); }
// Needs 4 bytes although it swaps only two of them; bytes 0 and 1 stay as they are.
bool ConvertServerWord2(std::uint8_t* p, int n) { return ConvertLayout(p, n, {2}, {}); }
bool ConvertServerWords0To4(std::uint8_t* p, int n) { return ConvertLayout(p, n, {0, 2, 4}, {}); }
bool ConvertServerWords0To6(std::uint8_t* p, int n) { return ConvertLayout(p, n, {0, 2, 4, 6}, {}); }
bool ConvertServerWords2To6(std::uint8_t* p, int n) { return ConvertLayout(p, n, {2, 4, 6}, {}); }
bool ConvertServerLong0(std::uint8_t* p, int n) { return ConvertLayout(p, n, {}, {0}); }
bool ConvertServer4(std::uint8_t* p, int n) { return ConvertLayout(p, n, {8, 10, 12, 14}, {0, 4}); }
bool ConvertServer8(std::uint8_t* p, int n) { return ConvertLayout(p, n, {0, 2, 12, 14, 16}, {4, 8}); }
// Needs 24 bytes; bytes 18 and 19, between the words at 16 and 20, are not swapped.
bool ConvertServer18(std::uint8_t* p, int n) { return ConvertLayout(p, n, {0, 2, 4, 6, 16, 20, 22}, {8, 12}); }
// Needs 22 bytes and passes over bytes 14 and 15.
bool ConvertServer32(std::uint8_t* p, int n) { return ConvertLayout(p, n, {0, 2, 12, 16, 18, 20}, {4, 8}); }
bool ConvertServer41(std::uint8_t* p, int n) { return ConvertLayout(p, n, {}, {0, 4, 8, 12}); }
// One long behind 20 bytes that stay as they are, so 24 bytes are needed.
bool ConvertServer47(std::uint8_t* p, int n) { return ConvertLayout(p, n, {}, {20}); }
bool ConvertServer75(std::uint8_t* p, int n) { return ConvertLayout(p, n, {0, 2, 4, 6, 8, 10, 12, 14}, {}); }
bool ConvertServer76(std::uint8_t* p, int n) { return ConvertLayout(p, n, {0, 6}, {}); }
// Leaves bytes 0 to 1 and 4 to 7 alone and needs 12.
bool ConvertServer77(std::uint8_t* p, int n) { return ConvertLayout(p, n, {2}, {8}); }
bool ConvertServer78(std::uint8_t* p, int n) { return ConvertLayout(p, n, {0, 4}, {}); }
// Needs 18 bytes; 2 to 3 and 14 to 15 are skipped.
bool ConvertServer105(std::uint8_t* p, int n) { return ConvertLayout(p, n, {0, 12, 16}, {4, 8}); }
bool ConvertServer108(std::uint8_t* p, int n) { return ConvertLayout(p, n, {0, 2}, {4}); }
bool ConvertServer126(std::uint8_t* p, int n) { return ConvertLayout(p, n, {}, {0, 4}); }
bool ConvertServer129(std::uint8_t* p, int n) { return ConvertLayout(p, n, {0, 2, 4, 6, 8}, {}); }
bool ConvertServer145(std::uint8_t* p, int n) { return ConvertLayout(p, n, {4, 6, 12, 14}, {0, 8}); }
bool ConvertServer146(std::uint8_t* p, int n) { return ConvertLayout(p, n, {8, 10, 12}, {0, 4}); }
bool ConvertServer161(std::uint8_t* p, int n) {
    return ConvertLayout(p, n, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18}, {});
}
// The same offsets as ConvertServer75, in a function of its own, so a change to one layout does
// not reach the other.
bool ConvertServer169(std::uint8_t* p, int n) { return ConvertLayout(p, n, {0, 2, 4, 6, 8, 10, 12, 14}, {}); }
bool ConvertServer175(std::uint8_t* p, int n) { return ConvertLayout(p, n, {0, 2}, {}); }
// The first 24 bytes are left alone. From there longs run up to 80, broken only by the two words
// at 56 and 58, which must not be swapped as one long.
bool ConvertServer178(std::uint8_t* p, int n) {
    return ConvertLayout(p, n, {56, 58}, {24, 28, 32, 36, 40, 44, 48, 52, 60, 64, 68, 72, 76});
}
bool ConvertServer201(std::uint8_t* p, int n) { return ConvertLayout(p, n, {0, 2, 4, 6, 8, 10}, {}); }
bool ConvertServer209(std::uint8_t* p, int n) { return ConvertLayout(p, n, {0, 2, 12, 14, 16, 18}, {4, 8}); }
bool ConvertServer211(std::uint8_t* p, int n) { return ConvertLayout(p, n, {0, 2, 4, 6, 8, 10}, {}); }
// Needs 18 bytes. ConvertServer218 adds a word at 18 and needs 20, so an 18-byte payload passes
// here and is refused there.
bool ConvertServer217(std::uint8_t* p, int n) { return ConvertLayout(p, n, {0, 2, 4, 6, 16}, {8, 12}); }
bool ConvertServer218(std::uint8_t* p, int n) { return ConvertLayout(p, n, {0, 2, 4, 6, 16, 18}, {8, 12}); }
bool ConvertServer219(std::uint8_t* p, int n) { return ConvertLayout(p, n, {0, 2}, {}); }
bool ConvertServer223(std::uint8_t* p, int n) { return ConvertLayout(p, n, {}, {0, 4, 8}); }
bool ConvertServer227(std::uint8_t* p, int n) { return ConvertLayout(p, n, {20, 22}, {0, 4, 8, 12, 16}); }
// Twelve words from 12 up to 36; the first 12 bytes stay as they are.
bool ConvertServer234(std::uint8_t* p, int n) {
    return ConvertLayout(p, n, {12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34}, {});
}
bool ConvertServer245(std::uint8_t* p, int n) { return ConvertLayout(p, n, {8}, {12}); }
// Words fill bytes 0 to 53, then two more stand at 74 and 76. Bytes 54 to 73 are not swapped, and
// 78 are needed.
bool ConvertServer251(std::uint8_t* p, int n) {
    return ConvertLayout(p, n,
                         {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34,
                          36, 38, 40, 42, 44, 46, 48, 50, 52, 74, 76},
                         {});
}

bool ConvertClientWord0(std::uint8_t* p, int n) { return ConvertLayout(p, n, {0}, {}); }
bool ConvertClientWord2(std::uint8_t* p, int n) { return ConvertLayout(p, n, {2}, {}); }
bool ConvertClientWords0And2(std::uint8_t* p, int n) { return ConvertLayout(p, n, {0, 2}, {}); }
bool ConvertClientWords0To4(std::uint8_t* p, int n) { return ConvertLayout(p, n, {0, 2, 4}, {}); }
bool ConvertClientWords0To6(std::uint8_t* p, int n) { return ConvertLayout(p, n, {0, 2, 4, 6}, {}); }
bool ConvertClientWords0To10(std::uint8_t* p, int n) { return ConvertLayout(p, n, {0, 2, 4, 6, 8, 10}, {}); }
bool ConvertClientWords0To14(std::uint8_t* p, int n) {
    return ConvertLayout(p, n, {0, 2, 4, 6, 8, 10, 12, 14}, {});
}
bool ConvertClient1(std::uint8_t* p, int n) {
    return ConvertLayout(p, n, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20}, {});
}
// The gap at bytes 6 and 7 is left as it is; 12 bytes are needed.
bool ConvertClient12(std::uint8_t* p, int n) { return ConvertLayout(p, n, {0, 2, 4, 8, 10}, {}); }
// Fourteen longs from 64 up to 120, behind 64 bytes that are not swapped.
bool ConvertClient17(std::uint8_t* p, int n) {
    return ConvertLayout(p, n, {}, {64, 68, 72, 76, 80, 84, 88, 92, 96, 100, 104, 108, 112, 116});
}
bool ConvertClient64(std::uint8_t* p, int n) { return ConvertLayout(p, n, {16, 18}, {}); }
bool ConvertClientTwoLongsTwoWords(std::uint8_t* p, int n) { return ConvertLayout(p, n, {8, 10}, {0, 4}); }
// Bytes 2 and 3 lie between the word and the long and are not touched.
bool ConvertClientWordLong(std::uint8_t* p, int n) { return ConvertLayout(p, n, {0}, {4}); }
bool ConvertClient228(std::uint8_t* p, int n) { return ConvertLayout(p, n, {4}, {0}); }
// Six words from 16 up to 28; the first 16 bytes stay as they are.
bool ConvertClient235(std::uint8_t* p, int n) { return ConvertLayout(p, n, {16, 18, 20, 22, 24, 26}, {}); }
bool ConvertClient236(std::uint8_t* p, int n) { return ConvertLayout(p, n, {}, {0, 4, 8}); }
