#include "game/world/zones/cell_sample_block.h"

#include <bit>
#include <cstring>

namespace {

// A word read from eight samples holds sample k in its byte k.
static_assert(std::endian::native == std::endian::little);

constexpr int kTile = 8;
constexpr int kTiles = kCellSamples / kTile;

// The high bit of every byte of a word.
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// Exchanges the bits of mask of a >> shift with those of b: one step of the
// transposition of eight rows of eight bytes.
void ExchangeBits(std::uint64_t& a, std::uint64_t& b, int shift, std::uint64_t mask) {
    const std::uint64_t t = ((a >> shift) ^ b) & mask;
    a ^= t << shift;
    b ^= t;
}

// Eight rows of eight bytes (byte c of word r is row r, column c) become
// their eight columns: halves, then quarters, then single bytes exchanged
// across the diagonal.
void TransposeTile(std::uint64_t (&w)[kTile]) {
    constexpr std::uint64_t kHalves = 0x00000000ffffffffull;
    constexpr std::uint64_t kQuarters = 0x0000ffff0000ffffull;
    constexpr std::uint64_t kBytes = 0x00ff00ff00ff00ffull;
    ExchangeBits(w[0], w[4], 32, kHalves);
    ExchangeBits(w[1], w[5], 32, kHalves);
    ExchangeBits(w[2], w[6], 32, kHalves);
    ExchangeBits(w[3], w[7], 32, kHalves);
    ExchangeBits(w[0], w[2], 16, kQuarters);
    ExchangeBits(w[1], w[3], 16, kQuarters);
    ExchangeBits(w[4], w[6], 16, kQuarters);
    ExchangeBits(w[5], w[7], 16, kQuarters);
    ExchangeBits(w[0], w[1], 8, kBytes);
    ExchangeBits(w[2], w[3], 8, kBytes);
    ExchangeBits(w[4], w[5], 8, kBytes);
    ExchangeBits(w[6], w[7], 8, kBytes);
}

// Bit k set for every byte k of the word that is not zero: the low seven
// bits of a byte, raised by 0x7f, carry into its high bit unless all zero;
// the multiplication gathers the eight high bits into the top byte.
std::uint32_t NonZeroByteBits(std::uint64_t word) {
    constexpr std::uint64_t kLowBits = ~kHighBits;
    constexpr std::uint64_t kGather = 0x0102040810204080ull;
    const std::uint64_t high = (((word & kLowBits) + kLowBits) | word) & kHighBits;
    return static_cast<std::uint32_t>(((high >> 7) * kGather) >> 56);
}

}  // namespace

void TransposeCellSamples(const CellSampleBlock& in, CellSampleBlock& out) {
    const std::uint8_t* const from = &in[0][0];
    std::uint8_t* const to = &out[0][0];
    for (int tileRow = 0; tileRow < kTiles; ++tileRow) {
        for (int tileColumn = 0; tileColumn < kTiles; ++tileColumn) {
            std::uint64_t w[kTile];
            const std::uint8_t* source = from + (tileRow * kCellSamples + tileColumn) * kTile;
            for (std::uint64_t& word : w) {
                std::memcpy(&word, source, sizeof(word));
                source += kCellSamples;
            }
            TransposeTile(w);
            std::uint8_t* target = to + (tileColumn * kCellSamples + tileRow) * kTile;
            for (const std::uint64_t word : w) {
                std::memcpy(target, &word, sizeof(word));
                target += kCellSamples;
            }
        }
    }
}

std::uint32_t NonZeroSampleBits(const std::uint8_t (&samples)[kCellSamples]) {
    std::uint32_t bits = 0;
    for (int tile = 0; tile < kTiles; ++tile) {
        std::uint64_t word = 0;
        std::memcpy(&word, samples + tile * kTile, sizeof(word));
        bits |= NonZeroByteBits(word) << (tile * kTile);
    }
    return bits;
}
