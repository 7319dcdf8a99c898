#pragma once

#include <cstdint>
#include <vector>

class SoundManager;

inline constexpr int kSoundTableNameInts = 8;
inline constexpr int kSoundTableColumns = 35;

// A row of a sound table: a 32-byte name and up to 35 sound handles, one per
// column (0 = no sound).
struct SoundTableRow {
    char name[kSoundTableNameInts * 4] = {};
    std::int32_t handles[kSoundTableColumns] = {};
};

// A table of rows 1..rows mapping game-data rows (a creature, a weapon, a
// spell ...) to sounds.
class SoundTable {
public:
    SoundTable(int rows, int columns, bool keepName, bool numbersAllowed);

    // Reads the table's text: lines "row,name,sound,sound,...", ';'
    // comments. Returns the rows read, or 0 when a row number is out of
    // range (the rows before it stay).
    int Load(const char* text, std::size_t size, const SoundManager& manager);
    // Reads the file; -1 when it does not open.
    int LoadFile(const char* path, const SoundManager& manager);
    void Clear();

    // The handle of a row's column; 0 outside the table.
    std::int32_t Handle(int row, int column) const;
    const SoundTableRow* Row(int row) const;
    int Rows() const { return rows_; }

private:
    int rows_;
    int columns_;
    bool keepName_;
    bool numbersAllowed_;
    std::vector<SoundTableRow> table_;  // row 0 is never filled
};
