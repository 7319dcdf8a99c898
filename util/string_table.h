#pragma once

#include <cstdint>
#include <istream>
#include <memory>

// A fixed-size table of localized text lines, looked up by number (from 1)
// with the caller's built-in text as the fallback. Row k holds line k of the
// file it was loaded from.
class StringTable {
public:
    static constexpr std::size_t kFileNameSize = 256;

    // Allocates rows × width zeroed bytes; not loaded.
    StringTable(std::uint16_t width, std::uint16_t rows);

    StringTable(const StringTable&) = delete;
    StringTable& operator=(const StringTable&) = delete;

    // Reads the text file; 0 on success, -1 for a null name, -2 when the file
    // does not open (the table then stays unloaded).
    int Load(const char* fileName);

    // Reads lines from the stream into rows 1, 2, ... until the stream fails
    // or every row is filled; "\n" in a line becomes a line break, "\"" a
    // quote, and carriage returns are dropped. A line longer than width - 1
    // characters fills its row with its start and ends the reading. Returns 0,
    // -1 for a null stream, -2 for a null name.
    int ReadLines(std::istream* stream, const char* fileName);

    // The text of row id when the table is loaded and 1 <= id <= rows;
    // otherwise defaultText. Rows past the end of the file are empty texts.
    const char* GetText(const char* defaultText, std::uint16_t id) const;

    // Frees the rows and clears the width, the row count and the loaded mark.
    void Free();

    bool IsLoaded() const { return fileName_[0] != '\0'; }
    std::uint16_t Width() const { return width_; }
    std::uint16_t RowCount() const { return rowCount_; }
    // Lines read by the last load.
    std::uint16_t LoadedLineCount() const { return loadedLines_; }

private:
    std::unique_ptr<char[]> rows_;
    char fileName_[kFileNameSize] = {};
    std::uint16_t width_ = 0;
    std::uint16_t rowCount_ = 0;
    std::uint16_t loadedLines_ = 0;
};

// The game's table: start-up creates and loads it, hands it over here, and
// takes it back (nullptr) before destroying it.
void SetGameStringTable(StringTable* table);

// GetText on the game's table; defaultText while there is none.
const char* GetGameText(const char* defaultText, std::uint16_t id);
