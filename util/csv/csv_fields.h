#pragma once

#include <cstddef>
#include <cstdint>

// Field cutters over one comma-separated row. rest points at the fields not
// yet taken; each cutter takes the first of them and moves rest past it, so a
// row is walked once however many fields it has. The text is never written.
//
// Characters up to the next ',' form a field (blanks included); a newline or
// the end of the text ends the last field and the row (rest is left at the
// end of the text). A double quote starts quoted text that runs to the next
// double quote, commas included; what stood before the opening quote is
// dropped, and after the closing quote one directly following ',' is
// consumed.

// The next field into out, cut to outSize - 1 characters (the whole field is
// still taken off the row). out is emptied first. False for a null or empty
// row, or an unterminated quote, which leaves rest unchanged.
bool CsvNextField(const char*& rest, char* out, std::size_t outSize);

// The next field as a decimal integer (atoi rules). False, with out
// unchanged, when there is no field.
bool CsvNextInt(const char*& rest, int* out);

// The next field as an integer, stored in 16 bits (truncated).
bool CsvNextShort(const char*& rest, std::int16_t* out);

// The next field as a decimal number, stored as a 32-bit float.
bool CsvNextFloat(const char*& rest, float* out);
