/*
 * Turns text and doubles into numbers, clamping whole numbers at the ends of int's range.
 */
#include "util/text/number_text.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>

int ParseInt(const char* text) {
    if (!text)
        return 0;
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    long long value = 0;
    while (*text >= '0' && *text <= '9') {
        // Growth stops once value passes 2147483648, which is still kept exactly so that
        // "-2147483648" parses; further digits are only skipped, and long long cannot overflow.
        if (value <= static_cast<long long>(INT_MAX) + 1)
            value = value * 10 + (*text - '0');
        ++text;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

int WholeNumber(double value) {
    if (std::isnan(value))
        return 0;
    // The range is tested first because casting a double outside int's range is undefined.
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

float ParseFloat(const char* text) {
    if (!text)
        return 0.0f;
    return std::strtof(text, nullptr);
}
