/*
 * Keeps text lines in one block of equal-width rows, so a text is found by multiplying its number.
 * Loading fills the rows from a stream and unescapes each in place; look-ups fall back to the
 * caller's text. One table can be registered for the whole game; it is borrowed, so it must be
 * unregistered before it is destroyed.
 */
#include "util/string_table.h"

#include "platform/file/path_resolver.h"

#include <cstring>
#include <fstream>
#include <new>

namespace {

StringTable* gGameStringTable = nullptr;

// Drops carriage returns and turns the escapes \n and \" into their
// characters, in place.
void Unescape(char* text)
{
    // Writing never overtakes reading, because the text can only shrink. A backslash before any
    // other character is kept and cannot escape another one: two backslashes and an n become a
    // backslash and a line break.
    char* out = text;
    for (const char* in = text; *in != '\0'; ++in) {
        if (*in == '\r')
            continue;
        if (*in == '\\' && in[1] == 'n') {
            *out++ = '\n';
            ++in;
        } else if (*in == '\\' && in[1] == '"') {
            *out++ = '"';
            ++in;
        } else {
            *out++ = *in;
        }
    }
    *out = '\0';
}

} // namespace

StringTable::StringTable(std::uint16_t width, std::uint16_t rows)
    : rows_(new (std::nothrow) char[static_cast<std::size_t>(width) * rows]()),
      width_(width),
      rowCount_(rows)
{
}

int StringTable::Load(const char* fileName)
{
    if (fileName == nullptr)
        return -1;
    std::ifstream file(ResolvePath(fileName), std::ios::binary);
    if (!file)
        return -2;
    return ReadLines(&file, fileName);
}

int StringTable::ReadLines(std::istream* stream, const char* fileName)
{
    if (stream == nullptr)
        return -1;
    if (fileName == nullptr)
        return -2;
    // The stored name doubles as the loaded mark, so IsLoaded can be true for a table without
    // rows; GetText checks the rows separately.
    std::strncpy(fileName_, fileName, kFileNameSize - 1);
    fileName_[kFileNameSize - 1] = '\0';
    loadedLines_ = 0;
    if (!rows_ || width_ == 0)
        return 0;

    // Clears the previous texts, so rows that a shorter file does not reach read as empty.
    std::memset(rows_.get(), 0, static_cast<std::size_t>(width_) * rowCount_);
    char* row = rows_.get();
    while (stream->good() && loadedLines_ < rowCount_) {
        // With a width of 8, "abcdefghij" is stored as "abcdefg" and the stream's fail bit is set;
        // the row still counts, and the loop then ends.
        stream->getline(row, width_);
        // The end of the file right after the last line break is no line.
        if (stream->gcount() == 0 && stream->eof())
            break;
        Unescape(row);
        ++loadedLines_;
        row += width_;
    }
    return 0;
}

const char* StringTable::GetText(const char* defaultText, std::uint16_t id) const
{
    // Numbers start at 1: with a width of 256, text 3 lies at offset 512. The returned pointer is
    // into the table, so Free makes it invalid and another load changes what it shows.
    if (!IsLoaded() || !rows_ || id < 1 || id > rowCount_)
        return defaultText;
    return rows_.get() + static_cast<std::size_t>(id - 1) * width_;
}

void StringTable::Free()
{
    rows_.reset();
    width_ = 0;
    rowCount_ = 0;
    fileName_[0] = '\0';
}

void SetGameStringTable(StringTable* table) { gGameStringTable = table; }

const char* GetGameText(const char* defaultText, std::uint16_t id)
{
    return gGameStringTable != nullptr ? gGameStringTable->GetText(defaultText, id) : defaultText;
}
