// A cell's sample block turned from map rows into the cell's order, and the
// bits of the samples that are not zero.

#include <gtest/gtest.h>

#include <cstdint>

#include "game/world/zones/cell_sample_block.h"

namespace {

TEST(CellSampleBlock, TransposingMovesEverySampleAcrossTheDiagonal) {
    CellSampleBlock rows;
    for (int j = 0; j < kCellSamples; ++j) {
        for (int i = 0; i < kCellSamples; ++i) {
            // Every sample of an eight by eight tile differs, and so do the
            // tiles' patterns.
            rows[j][i] = static_cast<std::uint8_t>(j * 41 + i * 7 + (j / 8) * 3);
        }
    }
    CellSampleBlock cell;
    TransposeCellSamples(rows, cell);
    int misplaced = 0;
    for (int i = 0; i < kCellSamples; ++i) {
        for (int j = 0; j < kCellSamples; ++j) {
            misplaced += cell[i][j] != rows[j][i];
        }
    }
    EXPECT_EQ(misplaced, 0);
}

TEST(CellSampleBlock, EveryNonZeroSampleSetsItsBitAlone) {
    std::uint8_t samples[kCellSamples] = {};
    EXPECT_EQ(NonZeroSampleBits(samples), 0u);
    // Values with and without the high bit, and with only low bits.
    for (const std::uint8_t value : {0x01, 0x7f, 0x80, 0xff, 0x10}) {
        for (int j = 0; j < kCellSamples; ++j) {
            samples[j] = value;
            EXPECT_EQ(NonZeroSampleBits(samples), 1u << j) << int{value} << " at " << j;
            samples[j] = 0;
        }
    }
    for (int j = 0; j < kCellSamples; ++j) {
        samples[j] = static_cast<std::uint8_t>(j % 3 == 0 ? 0 : 0x80 >> (j % 8));
    }
    std::uint32_t expected = 0;
    for (int j = 0; j < kCellSamples; ++j) {
        expected |= static_cast<std::uint32_t>(samples[j] != 0) << j;
    }
    EXPECT_EQ(NonZeroSampleBits(samples), expected);
}

}  // namespace
