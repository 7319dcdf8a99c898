#pragma once

#include <cstddef>
#include <cstdint>

// Field cutters over one comma-separated row held in a writable text. Each
// takes the first field off the front of the row, so the row always holds the
// fields not yet taken.
//
// Characters up to the next ',' form a field (blanks included); a newline or
// the end of the row ends the last field. A double quote starts quoted text
// that runs to the next double quote, commas included; what stood before the
// opening quote is dropped, and after the closing quote one directly
// following ',' is consumed.

// The next field into out, cut to outSize - 1 characters (the whole field is
// still taken off the row). out is emptied first. False for a null or empty
// row, or an unterminated quote, which leaves the row unchanged.
bool CsvNextField(char* row, char* out, std::size_t outSize);

// The next field as a decimal integer (atoi rules). False, with out
// unchanged, when there is no field.
bool CsvNextInt(char* row, int* out);

// The next field as an integer, stored in 16 bits (truncated).
bool CsvNextShort(char* row, std::int16_t* out);

// The next field as a decimal number, stored as a 32-bit float.
bool CsvNextFloat(char* row, float* out);
