/*
 * Builds the bytes of an NHD file from plain fields, so a test can change one field and get a file
 * that is wrong in just that respect. Bytes does the encoding, Parse feeds the result to NhdParse,
 * and WriteNhdFile stores it for tests that load by path.
 */
#pragma once

// NHD height-grid file images written by the tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/world/nhd/nhd_grid.h"
#include "tests/util/testing/temp_folder.h"

// An NHD file image; samples default to column + 100 x row.
struct NhdImage {
    std::string magic = "NHD";
    std::uint16_t version = 1;
    std::string name = "piece";
    std::uint16_t cellSize = 10;
    std::int32_t x0 = -2, x1 = 3, y0 = -1, y1 = 1;
    // Bytes cut off the end of the finished file, to make truncated ones.
    int dropTail = 0;

    // The default image has a 30-byte header and 5 x 2 samples of 2 bytes each, 50 bytes in all.
    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> out(magic.begin(), magic.end());
        // Writes the low bytes first, so the file is little-endian on every machine.
        const auto put = [&](std::uint64_t value, int width) {
            for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        };
        put(version, 2);
        put(name.size(), 2);
        out.insert(out.end(), name.begin(), name.end());
        put(cellSize, 2);
        for (std::int32_t bound : {x0, x1, y0, y1}) put(static_cast<std::uint32_t>(bound), 4);
        // The 64-bit difference cannot overflow for far-apart bounds, and reversed bounds write no
        // samples.
        for (std::int64_t row = 0; row < static_cast<std::int64_t>(y1) - y0; ++row) {
            for (std::int64_t column = 0; column < static_cast<std::int64_t>(x1) - x0; ++column) {
                // 50 is subtracted so that negative heights occur: the default image runs from -50
                // to 4 + 100 - 50 = 54.
                put(static_cast<std::uint16_t>(static_cast<std::int16_t>(column + 100 * row - 50)), 2);
            }
        }
        out.resize(out.size() - std::min<std::size_t>(dropTail, out.size()));
        return out;
    }
    bool Parse(NhdGrid& grid) const {
        const std::vector<std::uint8_t> bytes = Bytes();
        return NhdParse(bytes.data(), bytes.size(), grid);
    }
};

inline std::string WriteNhdFile(const TempFolder& folder, const NhdImage& image, const char* name) {
    return folder.WriteBytes(name, image.Bytes());
}
