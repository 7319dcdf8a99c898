#pragma once

#include <cstdint>

#include "util/csv/csv_reader.h"

// How a table column is stored: signed 32 or 16 bits, unsigned 8 bits.
enum class ColumnWidth { k32, k16, k8 };

// The value as a column of that width keeps it.
std::int32_t StoreAtWidth(int value, ColumnWidth width);

// Reads the next fields of the row into column[first..last] at the width.
void ReadColumns(CsvReader& row, std::int32_t* column, int first, int last, ColumnWidth width);

// Visits the rows of a table whose id (the first field) lies in first..last;
// other rows are skipped.
template <typename Visit>
void ForEachRowInRange(CsvReader& reader, int first, int last, Visit visit) {
    while (reader.NextRow()) {
        const int id = reader.GetInt(0);
        if (id >= first && id <= last) {
            visit(id);
        }
    }
}

// Visits the rows of a table until the first id outside first..last.
template <typename Visit>
void ForEachRowUntilOutOfRange(CsvReader& reader, int first, int last, Visit visit) {
    while (reader.NextRow()) {
        const int id = reader.GetInt(0);
        if (id < first || id > last) {
            return;
        }
        visit(id);
    }
}
