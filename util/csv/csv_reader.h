#pragma once

#include <cstddef>

class MemoryStream;

// Reads a comma-separated table row by row and takes typed fields off the
// current row from left to right. A table that cannot be found gives a reader
// that is not open: NextRow is false at once and the getters give their
// defaults.
class CsvReader {
public:
    // The table as the entry name of the archive at archivePath, or as a loose
    // file of that name when gUseLooseFiles is set. Skips skipCount rows.
    CsvReader(const char* name, const char* archivePath, int skipCount);
    // Always the loose file path.
    CsvReader(const char* path, int skipCount);
    // A stream the caller keeps.
    CsvReader(MemoryStream& stream, int skipCount);
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;
    ~CsvReader();

    // Reads the table through a new text source that the reader owns.
    void Open(const char* name, const char* archivePath, bool loose, int skipCount);
    void Close();

    // A stream exists and holds at least one byte.
    bool IsOpen() const;

    // Reads the next line (at most 2046 characters; the rest of a longer line
    // is skipped) into the row. False at the end, with the row empty. An
    // empty line is a row without fields.
    bool NextRow();

    // The next field, at most size - 1 characters; when none remains, out
    // holds the default and the result is false.
    bool GetString(char* out, int size, const char* defaultValue);

    // The next field as an integer, or the default when the row has no field
    // left.
    int GetInt(int defaultValue);
    // The same, with the value in out; true when a field was taken.
    bool ReadInt(int* out, int defaultValue);
    float GetFloat(float defaultValue);

    // Takes the next field and drops it.
    void SkipField();

    // Characters left in the current row.
    int RowLength() const;

private:
    void SkipRows(int count);
    void EmptyRow();

    static constexpr std::size_t kRowSize = 2048;

    MemoryStream* stream_ = nullptr;
    char row_[kRowSize] = {};
    // The fields of row_ not yet taken, up to the row's end.
    const char* rest_ = row_;
    const char* rowEnd_ = row_;
    bool ownsStream_ = false;
};
