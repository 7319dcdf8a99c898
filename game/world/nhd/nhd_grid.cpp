/*
 * Loads coarse height grids into a fixed table of slots and answers height, bounds and radius
 * queries by slot number. A load reads the file into memory, picks a free slot and lets the parser
 * check the image against its own header before the slot is filled. A slot counts as taken once
 * its inUse is nonzero, which the parser sets on success and a release clears. Callers keep the
 * slot number and pass it with the table to the queries, which check it against the table's range.
 */
#include "game/world/nhd/nhd_grid.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/file/file_system.h"

namespace {

// 3 bytes of magic, 2 of version and 2 of name length.
constexpr std::size_t kHeaderBeforeName = 7;
// 2 bytes of cell size and four 4-byte bounds.
constexpr std::size_t kHeaderAfterName = 18;

// A little-endian cursor over a borrowed buffer, which must outlive it. U16 and I32 do not check
// the range, so the caller compares Left() with what it is about to read.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool Skip(std::size_t count) {
        // Comparing with the remainder avoids an overflow in m_at + count; m_at stays at or below
        // m_size as long as reads are checked first.
        if (m_size - m_at < count) {
            return false;
        }
        m_at += count;
        return true;
    }
    std::uint16_t U16() {
        const std::uint16_t value = static_cast<std::uint16_t>(m_data[m_at] | (m_data[m_at + 1] << 8));
        m_at += 2;
        return value;
    }
    std::int32_t I32() {
        std::uint32_t value = 0;
        // Runs from the highest byte down in unsigned arithmetic, so a set top bit becomes the
        // sign in the final cast: FE FF FF FF gives -2.
        for (int i = 3; i >= 0; --i) {
            value = (value << 8) | m_data[m_at + i];
        }
        m_at += 4;
        return static_cast<std::int32_t>(value);
    }
    std::size_t Left() const { return m_size - m_at; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

bool ValidSlot(int slot) { return slot >= 0 && slot < kNhdGrids; }

bool ReadWholeFile(const char* path, std::vector<std::uint8_t>& bytes) {
    std::FILE* file = PathOpen(path, "rb");
    if (file == nullptr) {
        return false;
    }
    std::uint8_t buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + got);
        // Bounds the memory an oversized file can take: twice the sample limit in bytes plus 64
        // KiB for the header and name.
        if (bytes.size() > kNhdMaxSamples * 2 + 0x10000) {
            break;
        }
    }
    std::fclose(file);
    return true;
}

// The sample index of a local coordinate along one axis, the high bound
// belonging to the last row or column.
std::int64_t AxisIndex(float value, float k, std::int32_t first, std::int32_t count) {
    // With k = 50 and first = 0, a value of 120 lies in cell 2.
    const std::int64_t cell = static_cast<std::int64_t>(value / k);
    // With four cells of 50, the value 200 on the high bound gives cell 4 and is pulled back to 3.
    return std::min<std::int64_t>(cell - first, count - 1);
}

}  // namespace

bool NhdParse(const std::uint8_t* data, std::size_t size, NhdGrid& grid) {
    ByteReader reader(data, size);
    // The size test comes first, so an empty image with a null pointer is refused before memcmp,
    // and the fixed fields up to the name length can be read unchecked.
    if (size < kHeaderBeforeName || std::memcmp(data, "NHD", 3) != 0) {
        return false;
    }
    reader.Skip(3);
    if (reader.U16() != kNhdVersion) {
        return false;
    }
    const std::uint16_t nameLength = reader.U16();
    // The name is skipped unread. Requiring 18 more bytes here covers the five header reads below.
    if (!reader.Skip(nameLength) || reader.Left() < kHeaderAfterName) {
        return false;
    }
    // Filled separately and moved over at the end, so a refused file leaves the caller's grid as
    // it was.
    NhdGrid read;
    read.cellSize = reader.U16();
    read.x0 = reader.I32();
    read.x1 = reader.I32();
    read.y0 = reader.I32();
    read.y1 = reader.I32();
    // Widened to 64 bits because the difference of two 32-bit bounds can overflow.
    const std::int64_t width = static_cast<std::int64_t>(read.x1) - read.x0;
    const std::int64_t height = static_cast<std::int64_t>(read.y1) - read.y0;
    // Each side is limited before the two are multiplied, which keeps the product far inside 64
    // bits. The remaining length must match exactly: a 3 by 2 grid needs 12 bytes, and the sample
    // loop relies on that.
    if (width <= 0 || height <= 0 || width > kNhdMaxSamples || height > kNhdMaxSamples ||
        width * height > kNhdMaxSamples || reader.Left() != static_cast<std::size_t>(width * height * 2)) {
        return false;
    }
    const std::size_t count = static_cast<std::size_t>(width * height);
    read.samples = std::make_unique<std::int16_t[]>(count);
    for (std::size_t i = 0; i < count; ++i) {
        read.samples[i] = static_cast<std::int16_t>(reader.U16());
    }
    read.inUse = 1;
    grid = std::move(read);
    return true;
}

void NhdTableInit(NhdGridTable& table) {
    for (NhdGrid& grid : table.grids) {
        // Assigning an empty grid also frees the samples the slot owned.
        grid = NhdGrid{};
    }
}

int NhdFindFreeSlot(const NhdGridTable& table) {
    for (int slot = 0; slot < kNhdGrids; ++slot) {
        if (table.grids[slot].inUse == 0) {
            return slot;
        }
    }
    return -1;
}

// The return value decides whether the slot holds a grid: outSlot is already written when parsing
// fails, is -1 when the table is full, and is untouched when the file cannot be read.
bool NhdLoad(NhdGridTable& table, int* outSlot, const char* path) {
    if (outSlot == nullptr || path == nullptr) {
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) {
        return false;
    }
    *outSlot = NhdFindFreeSlot(table);
    if (*outSlot < 0) {
        return false;
    }
    return NhdParse(bytes.data(), bytes.size(), table.grids[*outSlot]);
}

// Takes the sample of the cell that holds the point, without blending neighbours. The factor c
// scales both the grid's extent and the height, so x and y are given in scaled units.
bool NhdGetHeight(int slot, const NhdGridTable& table, float x, float y, float* outHeight, float c) {
    if (outHeight == nullptr) {
        return false;
    }
    *outHeight = kNhdNoHeight;
    if (!ValidSlot(slot)) {
        return false;
    }
    const NhdGrid& grid = table.grids[slot];
    if (grid.inUse == 0 || grid.samples == nullptr) {
        return false;
    }
    const float s = static_cast<float>(grid.cellSize);
    const float k = s * c;
    // The product of bound and cell size is formed in 64 bits, since it can exceed 32.
    const auto scaled = [&](std::int32_t bound) { return static_cast<float>(bound * static_cast<std::int64_t>(grid.cellSize)) * c; };
    // Written as negated positive tests so that NaN coordinates or a NaN factor fail too.
    // Requiring k above zero also rules out a division by zero for an empty cell size.
    if (!(k > 0.0f) || !(x >= scaled(grid.x0) && x <= scaled(grid.x1) && y >= scaled(grid.y0) && y <= scaled(grid.y1))) {
        return false;
    }
    // With cell size 50, c = 1 and bounds 0 to 4 by 0 to 3, the point (120, 60) gives column 2 and
    // row 1, hence sample 2 + 1 x 4 = 6.
    const std::int64_t column = AxisIndex(x, k, grid.x0, grid.Width());
    const std::int64_t row = AxisIndex(y, k, grid.y0, grid.Height());
    // Rounding in the division can land just under the first cell even after the bounds test
    // passed.
    if (column < 0 || row < 0) {
        return false;
    }
    *outHeight = static_cast<float>(grid.samples[column + row * grid.Width()]) * c;
    return true;
}

// Any of the out pointers may be null. A slot number outside the table answers with zero bounds
// and still returns true, so the result does not tell whether a grid is loaded.
bool NhdGetBounds(const NhdGridTable& table, int slot, std::int32_t* x0, std::int32_t* x1, std::int32_t* y0,
                  std::int32_t* y1, std::uint16_t* cellSize) {
    static const NhdGrid kEmpty;
    const NhdGrid& grid = ValidSlot(slot) ? table.grids[slot] : kEmpty;
    if (x0 != nullptr) *x0 = grid.x0;
    if (x1 != nullptr) *x1 = grid.x1;
    if (y0 != nullptr) *y0 = grid.y0;
    if (y1 != nullptr) *y1 = grid.y1;
    if (cellSize != nullptr) *cellSize = grid.cellSize;
    return true;
}

// The point of a rectangle farthest from the local origin is one of its corners, so four distances
// are enough. A corner at (3, 4) with cell size 50 gives 250.
bool NhdGetRadius(const NhdGridTable& table, int slot, float* outRadius) {
    if (outRadius == nullptr) {
        return false;
    }
    *outRadius = 0.0f;
    // An invalid slot counts as a grid of radius 0, the same answer a free slot gives through its
    // zero bounds.
    if (!ValidSlot(slot)) {
        return true;
    }
    const NhdGrid& grid = table.grids[slot];
    const std::int32_t xs[2] = {grid.x0, grid.x1};
    const std::int32_t ys[2] = {grid.y0, grid.y1};
    for (std::int32_t x : xs) {
        for (std::int32_t y : ys) {
            // Doubles keep the squares of large bounds from overflowing 32-bit integers.
            const double fx = x;
            const double fy = y;
            const float radius = static_cast<float>(grid.cellSize * std::sqrt(fx * fx + fy * fy));
            if (radius > *outRadius) {
                *outRadius = radius;
            }
        }
    }
    return true;
}

// Freeing a slot twice or passing a number outside the table is harmless and also returns true.
bool NhdRelease(int slot, NhdGridTable& table) {
    if (ValidSlot(slot)) {
        table.grids[slot] = NhdGrid{};
    }
    return true;
}

void NhdReleaseAll(NhdGridTable& table) { NhdTableInit(table); }
