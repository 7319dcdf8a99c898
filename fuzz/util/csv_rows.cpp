// CSV tables from untrusted text: every row taken apart with the typed getters
// and the free field cutters.

#include "util/csv/csv_fields.h"
#include "util/csv/csv_reader.h"
#include "util/stream/memory_stream.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 20)
        return 0;
    MemoryStream stream;
    stream.InitCopy(data, static_cast<std::int32_t>(size));
    CsvReader reader(stream, size > 0 ? data[0] % 3 : 0);
    int row = 0;
    while (reader.NextRow() && row < 100000) {
        char text[16];
        switch (row++ % 4) {
        case 0:
            // An unterminated quote stops the getters without emptying the row.
            while (reader.RowLength() > 0 && reader.GetString(text, sizeof(text), "d")) {
            }
            break;
        case 1:
            for (int field = 0; field < 64 && reader.RowLength() > 0; ++field) {
                reader.GetInt(1);
                reader.GetFloat(2.0f);
            }
            break;
        case 2:
            reader.SkipField();
            reader.ReadInt(nullptr, 3);
            reader.GetString(text, 1, nullptr);
            break;
        default:
            break;
        }
    }
    // The free cutters over a copy of the whole input as one row.
    char rowText[2048];
    std::size_t length = size < sizeof(rowText) - 1 ? size : sizeof(rowText) - 1;
    std::memcpy(rowText, data, length);
    rowText[length] = '\0';
    int number;
    float real;
    std::int16_t small;
    char field[8];
    const char* rest = rowText;
    for (int i = 0; i < 4096 && *rest; ++i) {
        switch (i % 4) {
        case 0:
            if (!CsvNextInt(rest, &number))
                return 0;
            break;
        case 1:
            if (!CsvNextFloat(rest, &real))
                return 0;
            break;
        case 2:
            if (!CsvNextShort(rest, &small))
                return 0;
            break;
        default:
            if (!CsvNextField(rest, field, sizeof(field)))
                return 0;
            break;
        }
    }
    return 0;
}
