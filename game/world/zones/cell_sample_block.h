#pragma once

#include <cstdint>

#include "game/world/zones/zone_set.h"

// One map's 32 by 32 samples of a cell.
using CellSampleBlock = std::uint8_t[kCellSamples][kCellSamples];

// out[i][j] = in[j][i]: a block read from a map by rows turned into the
// cell's [i][j] order, eight by eight samples at a time.
void TransposeCellSamples(const CellSampleBlock& in, CellSampleBlock& out);

// Bit j set for every sample j of the run that is not zero.
std::uint32_t NonZeroSampleBits(const std::uint8_t (&samples)[kCellSamples]);
