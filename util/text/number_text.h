#pragma once

// Decimal numbers read from text the way the C library's atoi and atof read
// them: leading white space, one sign, then digits; conversion stops at the
// first character that does not fit, 0 when there is none. Values beyond the
// range of int are clamped instead of overflowing.
int ParseInt(const char* text);

// A number shown or counted as a whole: truncated toward zero and clamped to
// the range of int; not-a-number gives 0.
int WholeNumber(double value);

// The text as a decimal number, stored as a 32-bit float.
float ParseFloat(const char* text);
