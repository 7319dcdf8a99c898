#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

// Coarse height grids of structures (keep pieces, city tiles, region models),
// read from ".nhd" files beside their models and asked in the structure's
// own local frame.
//
// File (little-endian, no padding): "NHD", version u16 (1), name length u16,
// the name, cell size u16, x0 x1 y0 y1 as i32, then (x1 - x0) x (y1 - y0)
// signed 16-bit samples, row after row. Nothing follows the samples.

inline constexpr int kNhdGrids = 200;
inline constexpr std::uint16_t kNhdVersion = 1;
// Heights answered outside a grid.
inline constexpr float kNhdNoHeight = -2500.0f;
// Grids larger than this many samples are refused.
inline constexpr std::int64_t kNhdMaxSamples = 1 << 22;

struct NhdGrid {
    std::int32_t inUse = 0;
    std::uint16_t cellSize = 0;
    std::int32_t x0 = 0;
    std::int32_t x1 = 0;
    std::int32_t y0 = 0;
    std::int32_t y1 = 0;
    // (column - x0) + (row - y0) x width.
    std::unique_ptr<std::int16_t[]> samples;

    std::int32_t Width() const { return x1 - x0; }
    std::int32_t Height() const { return y1 - y0; }
};

struct NhdGridTable {
    std::array<NhdGrid, kNhdGrids> grids;
};

// Reads one file image into a grid; false (grid untouched) when the magic or
// version is wrong, the bounds are empty or too large, or the length differs
// from what the header promises.
bool NhdParse(const std::uint8_t* data, std::size_t size, NhdGrid& grid);

void NhdTableInit(NhdGridTable& table);
// The lowest free slot, -1 when all are in use.
int NhdFindFreeSlot(const NhdGridTable& table);
// Loads a file into the lowest free slot; false leaves every slot free.
bool NhdLoad(NhdGridTable& table, int* outSlot, const char* path);
// The height under a local point, scaled by c; kNhdNoHeight and false outside.
bool NhdGetHeight(int slot, const NhdGridTable& table, float x, float y, float* outHeight, float c);
bool NhdGetBounds(const NhdGridTable& table, int slot, std::int32_t* x0, std::int32_t* x1, std::int32_t* y0,
                  std::int32_t* y1, std::uint16_t* cellSize);
// The largest corner distance (cells times cell size); false for a null out.
bool NhdGetRadius(const NhdGridTable& table, int slot, float* outRadius);
bool NhdRelease(int slot, NhdGridTable& table);
void NhdReleaseAll(NhdGridTable& table);
