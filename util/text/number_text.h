#pragma once

// Decimal numbers read from text the way the C library's atoi and atof read
// them: leading white space, one sign, then digits; conversion stops at the
// first character that does not fit, 0 when there is none. Values beyond the
// range of int are clamped instead of overflowing.
int ParseInt(const char* text);

// The text as a decimal number, stored as a 32-bit float.
float ParseFloat(const char* text);
