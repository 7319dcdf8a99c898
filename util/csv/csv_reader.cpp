/*
 * Walks a table held in a stream, one line at a time, and hands out the fields of the current
 * line. NextRow fills row_ and resets rest_ to its start; the getters then move rest_ forward
 * through the field cutters until it meets rowEnd_. NextRow must therefore come before the
 * getters, which until then find an empty row and give their defaults.
 */
#include "util/csv/csv_reader.h"

#include "util/csv/csv_fields.h"
#include "util/stream/loose_files.h"
#include "util/stream/text_source.h"
#include "util/text/bounded_text.h"

#include <cstring>

namespace {

constexpr std::size_t kSkippedFieldSize = 512;

}  // namespace

CsvReader::CsvReader(const char* name, const char* archivePath, int skipCount) {
    Open(name, archivePath, gUseLooseFiles, skipCount);
}

CsvReader::CsvReader(const char* path, int skipCount) {
    Open(path, nullptr, true, skipCount);
}

// ownsStream_ stays false here, so Close lets go of the caller's stream without deleting it.
CsvReader::CsvReader(MemoryStream& stream, int skipCount) : stream_(&stream) {
    SkipRows(skipCount);
}

CsvReader::~CsvReader() {
    Close();
}

void CsvReader::Open(const char* name, const char* archivePath, bool loose, int skipCount) {
    Close();
    stream_ = new TextSource(name, archivePath, loose, "");
    ownsStream_ = true;
    SkipRows(skipCount);
}

void CsvReader::Close() {
    if (ownsStream_)
        delete stream_;
    stream_ = nullptr;
    ownsStream_ = false;
    EmptyRow();
}

void CsvReader::SkipRows(int count) {
    if (IsOpen()) {
        for (int i = 0; i < count; ++i)
            NextRow();
    }
    // The last skipped row is still in the buffer; emptying it keeps its fields from being taken
    // as data.
    EmptyRow();
}

void CsvReader::EmptyRow() {
    row_[0] = '\0';
    rest_ = row_;
    rowEnd_ = row_;
}

bool CsvReader::IsOpen() const {
    return stream_ && stream_->HasData();
}

bool CsvReader::NextRow() {
    EmptyRow();
    if (!IsOpen() || stream_->AtEnd())
        return false;
    const bool read = stream_->ReadLine(row_, kRowSize - 1);
    rowEnd_ = row_ + std::strlen(row_);
    return read;
}

bool CsvReader::GetString(char* out, int size, const char* defaultValue) {
    if (!out || size <= 0)
        return false;
    // An empty field counts as taken: on ",5" the first call gives an empty string, not the
    // default.
    if (CsvNextField(rest_, out, static_cast<std::size_t>(size)))
        return true;
    CopyBounded(out, static_cast<std::size_t>(size), defaultValue ? defaultValue : "");
    return false;
}

int CsvReader::GetInt(int defaultValue) {
    int value = defaultValue;
    ReadInt(&value, defaultValue);
    return value;
}

bool CsvReader::ReadInt(int* out, int defaultValue) {
    int value = defaultValue;
    // value keeps the default when no field is cut, so out is filled either way and only the
    // result tells the cases apart.
    bool taken = CsvNextInt(rest_, &value);
    if (out)
        *out = value;
    return taken;
}

float CsvReader::GetFloat(float defaultValue) {
    float value = defaultValue;
    CsvNextFloat(rest_, &value);
    return value;
}

void CsvReader::SkipField() {
    char field[kSkippedFieldSize];
    CsvNextField(rest_, field, sizeof(field));
}

int CsvReader::RowLength() const {
    // Counts from the first untaken field: after "ab" is taken from "ab,cd", 2 is left.
    return static_cast<int>(rowEnd_ - rest_);
}
