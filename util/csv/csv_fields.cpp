/*
 * Cuts one field at a time off the front of a comma-separated row that the caller holds.
 * CsvNextField finds where the field ends, copies it and advances the caller's pointer; the
 * integer, short and float cutters take their text from it and convert that. The pointer is the
 * only state kept between calls, so columns must be taken in order.
 */
#include "util/csv/csv_fields.h"

#include "util/text/number_text.h"

#include <cstring>

namespace {

// Numeric fields are at most 255 characters.
constexpr std::size_t kNumberFieldSize = 256;

void CopyField(const char* begin, std::size_t length, char* out, std::size_t outSize) {
    if (!out || outSize == 0)
        return;
    if (length > outSize - 1)
        length = outSize - 1;
    std::memcpy(out, begin, length);
    out[length] = '\0';
}

}  // namespace

bool CsvNextField(const char*& rest, char* out, std::size_t outSize) {
    if (out && outSize > 0)
        out[0] = '\0';
    if (!rest || !*rest)
        return false;
    const char* end = rest + std::strcspn(rest, ",\n\"");
    switch (*end) {
    case ',':
        CopyField(rest, static_cast<std::size_t>(end - rest), out, outSize);
        rest = end + 1;
        return true;
    case '"': {
        // Commas and newlines between the quotes belong to the field: ab"c,d",e yields c,d and
        // leaves rest at e.
        const char* closing = std::strchr(end + 1, '"');
        if (!closing)
            return false;
        CopyField(end + 1, static_cast<std::size_t>(closing - (end + 1)), out, outSize);
        rest = closing + 1;
        if (*rest == ',')
            ++rest;
        return true;
    }
    default:
        // A newline or the end of the text ends the row.
        CopyField(rest, static_cast<std::size_t>(end - rest), out, outSize);
        // Jumping to the terminator also drops whatever follows a newline, so the next call finds
        // no field.
        rest = end + std::strlen(end);
        return true;
    }
}

bool CsvNextInt(const char*& rest, int* out) {
    char field[kNumberFieldSize];
    if (!CsvNextField(rest, field, sizeof(field)))
        return false;
    if (out)
        *out = ParseInt(field);
    return true;
}

bool CsvNextShort(const char*& rest, std::int16_t* out) {
    int value = 0;
    if (!CsvNextInt(rest, &value))
        return false;
    // Only the low 16 bits survive: 70000 is stored as 4464.
    if (out)
        *out = static_cast<std::int16_t>(value);
    return true;
}

bool CsvNextFloat(const char*& rest, float* out) {
    char field[kNumberFieldSize];
    if (!CsvNextField(rest, field, sizeof(field)))
        return false;
    if (out)
        *out = ParseFloat(field);
    return true;
}
