/*
 * Two readers turn a city archive's CSV tables into arrays indexed by tile number. Each resets its
 * output first, so a table that cannot be read leaves an empty list or an all-visible matrix, not
 * old data.
 */
#include "game/world/city/city_tables.h"

#include <cstring>

#include "util/csv/csv_reader.h"

namespace {

// The rows of the file after its header: rows 1 to 50 of the matrix.
constexpr int kAdjacencyRows = kCityTiles - 1;
constexpr std::size_t kBaseNameCut = 6;

}  // namespace

bool ReadCityTileList(const char* archivePath, CityTileList& list) {
    list = CityTileList{};
    CsvReader reader("city.csv", archivePath, 0);
    if (!reader.NextRow()) {
        return false;
    }
    const int count = reader.GetInt(0);
    for (int line = 0; line < count && reader.NextRow(); ++line) {
        const int index = reader.GetInt(-1);
        char name[kCityTileNameSize] = {};
        if (index < 0 || index >= kCityTiles || !reader.GetString(name, sizeof(name), "") || name[0] == '\0') {
            continue;
        }
        // A repeated index overwrites the earlier name but still counts in named.
        std::memcpy(list.names[static_cast<std::size_t>(index)].data(), name, sizeof(name));
        if (list.named++ == 0) {
            const std::size_t length = std::strlen(name);
            // Six characters or fewer keep nothing, since the unsigned subtraction would wrap;
            // "name07.nif" keeps 10 - 6 = 4.
            const std::size_t kept = length > kBaseNameCut ? length - kBaseNameCut : 0;
            std::memcpy(list.baseName.data(), name, kept);
        }
    }
    return true;
}

bool ReadCityAdjacency(const char* archivePath, CityAdjacencyMatrix& matrix) {
    for (auto& row : matrix) {
        row.fill(kCityTileVisible);
    }
    CsvReader reader("adjacency.csv", archivePath, 1);
    if (!reader.IsOpen()) {
        return false;
    }
    // A file that ends early leaves its remaining rows visible.
    for (int row = 1; row <= kAdjacencyRows && reader.NextRow(); ++row) {
        reader.SkipField();
        for (int column = 1; column < kCityTiles; ++column) {
            matrix[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = reader.GetInt(kCityTileVisible);
        }
    }
    return true;
}
