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

// Moves the text from rest to the front of the row.
void TakeFront(char* row, const char* rest) {
    std::memmove(row, rest, std::strlen(rest) + 1);
}

}  // namespace

bool CsvNextField(char* row, char* out, std::size_t outSize) {
    if (out && outSize > 0)
        out[0] = '\0';
    if (!row || !*row)
        return false;
    const char* fieldStart = row;
    for (char* p = row;; ++p) {
        if (*p == '\0' || *p == '\n') {
            CopyField(fieldStart, static_cast<std::size_t>(p - fieldStart), out, outSize);
            row[0] = '\0';
            return true;
        }
        if (*p == ',') {
            CopyField(fieldStart, static_cast<std::size_t>(p - fieldStart), out, outSize);
            TakeFront(row, p + 1);
            return true;
        }
        if (*p == '"') {
            const char* closing = std::strchr(p + 1, '"');
            if (!closing)
                return false;
            CopyField(p + 1, static_cast<std::size_t>(closing - (p + 1)), out, outSize);
            const char* rest = closing + 1;
            if (*rest == ',')
                ++rest;
            TakeFront(row, rest);
            return true;
        }
    }
}

bool CsvNextInt(char* row, int* out) {
    char field[kNumberFieldSize];
    if (!CsvNextField(row, field, sizeof(field)))
        return false;
    if (out)
        *out = ParseInt(field);
    return true;
}

bool CsvNextShort(char* row, std::int16_t* out) {
    int value = 0;
    if (!CsvNextInt(row, &value))
        return false;
    if (out)
        *out = static_cast<std::int16_t>(value);
    return true;
}

bool CsvNextFloat(char* row, float* out) {
    char field[kNumberFieldSize];
    if (!CsvNextField(row, field, sizeof(field)))
        return false;
    if (out)
        *out = ParseFloat(field);
    return true;
}
