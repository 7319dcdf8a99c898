/*
 * Turns comma-separated text into rows of sound handles, so that playing needs only an index and
 * no name search. LoadFile reads the whole file and passes it to Load, which resolves each name
 * through the manager; the manager must therefore know its sounds first. Handle and Row then read
 * the result.
 */
#include "sound/system/sound_tables.h"

#include "platform/file/file_system.h"
#include "sound/manager/sound_manager.h"
#include "util/csv/csv_fields.h"
#include "util/text/bounded_text.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A longer line is cut here and its rest is read as a further line.
constexpr std::size_t kLineSize = 500;

}  // namespace

// One extra record lets a row number serve as the index: 250 rows make 251 records. Columns are
// capped at the size of the handles array.
SoundTable::SoundTable(int rows, int columns, bool keepName, bool numbersAllowed)
    : rows_(rows),
      columns_(columns < kSoundTableColumns ? columns : kSoundTableColumns),
      keepName_(keepName),
      numbersAllowed_(numbersAllowed),
      table_(static_cast<std::size_t>(rows) + 1) {}

void SoundTable::Clear() {
    table_.assign(static_cast<std::size_t>(rows_) + 1, SoundTableRow{});
}

int SoundTable::Load(const char* text, std::size_t size, const SoundManager& manager) {
    int count = 0;
    std::size_t at = 0;
    while (at < size) {
        std::size_t end = at;
        while (end < size && end - at < kLineSize && text[end] != '\n')
            ++end;
        std::string line(text + at, end - at);
        at = end < size && text[end] == '\n' ? end + 1 : end;
        // The file is opened in binary mode, so a carriage return before the line feed arrives
        // here and would end up in the last name.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == ';')
            continue;
        char row[kLineSize + 2];
        CopyBounded(row, sizeof(row), line.c_str());
        const char* rest = row;
        int number = 0;
        CsvNextInt(rest, &number);
        if (number < 1 || number > rows_)
            return 0;
        SoundTableRow& record = table_[static_cast<std::size_t>(number)];
        // A repeated row number replaces the earlier row completely.
        record = SoundTableRow{};
        char field[kLineSize];
        // With names kept, "3,wolf,howl" puts howl in column 0; without them "3,howl" does.
        if (keepName_) {
            CsvNextField(rest, field, sizeof(field));
            CopyBounded(record.name, sizeof(record.name), field);
        }
        for (int column = 0; column < columns_; ++column) {
            CsvNextField(rest, field, sizeof(field));
            const char* value = field;
            while (*value == ' ' || *value == '\t')
                ++value;
            // A cell starting with a digit is a handle in itself, such as "120"; in other tables
            // it is looked up as a name.
            if (numbersAllowed_ && std::isdigit(static_cast<unsigned char>(*value)))
                record.handles[column] = std::atoi(value);
            else
                record.handles[column] = manager.FindByName(value);
        }
        ++count;
    }
    return count;
}

int SoundTable::LoadFile(const char* path, const SoundManager& manager) {
    std::FILE* file = PathOpen(path, "rb");
    // The table keeps what it held, so the caller clears it beforehand.
    if (file == nullptr)
        return -1;
    std::string text;
    char block[16384];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof(block), file)) > 0)
        text.append(block, got);
    std::fclose(file);
    return Load(text.data(), text.size(), manager);
}

std::int32_t SoundTable::Handle(int row, int column) const {
    if (row < 1 || row > rows_ || column < 0 || column >= columns_)
        return 0;
    return table_[static_cast<std::size_t>(row)].handles[column];
}

// A row in range that was never loaded still gives a pointer, to a blank record.
const SoundTableRow* SoundTable::Row(int row) const {
    return row >= 1 && row <= rows_ ? &table_[static_cast<std::size_t>(row)] : nullptr;
}
