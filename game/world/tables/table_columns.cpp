/*
 * Cuts table values to their column's width and reads runs of neighbouring fields into a record's
 * column array.
 */
#include "game/world/tables/table_columns.h"

#include "util/csv/csv_reader.h"

// Values wrap instead of being clamped: 40000 at k16 gives -25536, and 300 at k8 gives 44.
std::int32_t StoreAtWidth(int value, ColumnWidth width) {
    switch (width) {
        case ColumnWidth::k16: return static_cast<std::int16_t>(value);
        case ColumnWidth::k8: return static_cast<std::uint8_t>(value);
        case ColumnWidth::k32: break;
    }
    return value;
}

// Indexes by column number, so the array needs at least last + 1 entries.
void ReadColumns(CsvReader& row, std::int32_t* column, int first, int last, ColumnWidth width) {
    for (int c = first; c <= last; ++c) {
        column[c] = StoreAtWidth(row.GetInt(0), width);
    }
}
