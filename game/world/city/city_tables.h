#pragma once

#include <array>
#include <cstdint>

// The two tables of a city zone's "DAT%03d.MPK": "city.csv" names the tile
// NIF of each tile index, "adjacency.csv" says how each tile is treated while
// the player stands on another.

inline constexpr int kCityTiles = 51;  // tile indices 0 to 50
inline constexpr int kCityTileNameSize = 36;

// Adjacency values: how tile c is treated while the player is on tile r.
enum CityAdjacency : std::int32_t {
    kCityTileHidden = -1,
    kCityTileVisible = 0,
    kCityTileNear = 1,
    kCityTileAdjacent = 2,
};

struct CityTileList {
    // Empty for a tile index no line names; at most 35 characters.
    std::array<std::array<char, kCityTileNameSize>, kCityTiles> names{};
    // The first name read less its last six characters ("name07.nif" gives
    // "name").
    std::array<char, kCityTileNameSize> baseName{};
    int named = 0;
};

using CityAdjacencyMatrix = std::array<std::array<std::int32_t, kCityTiles>, kCityTiles>;

// "city.csv" of the archive: the first line's first field is the line count
// N; then N lines "index,name". Lines past the end of the table, indices
// outside 0 to 50 and empty names are passed over; longer names are cut to
// 35 characters. False when the table cannot be read.
bool ReadCityTileList(const char* archivePath, CityTileList& list);

// "adjacency.csv" of the archive: a header line, then rows 1 to 50, each a
// skipped field and columns 1 to 50. Row and column 0 and every missing field
// stay 0. False when the table cannot be read (the matrix is then all 0).
bool ReadCityAdjacency(const char* archivePath, CityAdjacencyMatrix& matrix);
