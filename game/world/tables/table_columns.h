#pragma once

#include <cstdint>

class CsvReader;

// How a table column is stored: signed 32 or 16 bits, unsigned 8 bits.
enum class ColumnWidth { k32, k16, k8 };

// The value as a column of that width keeps it.
std::int32_t StoreAtWidth(int value, ColumnWidth width);

// Reads the next fields of the row into column[first..last] at the width.
void ReadColumns(CsvReader& row, std::int32_t* column, int first, int last, ColumnWidth width);
