#pragma once

#include <cstddef>

// The fields of one comma-separated line of the dungeon files, cut the way
// the C library's token splitter cuts them: a run of commas is one
// separator, so an empty field is skipped and the fields after it move up.
// The line is cut in place.
class CommaFields {
public:
    explicit CommaFields(char* line) : cursor_(line) {}

    // The next field, or null when the line has no more.
    const char* Next();

    // The next field read as the C library reads decimal numbers (0 for text
    // that does not convert); false, with the value untouched, when the line
    // has no more fields.
    bool NextInt(int& value);
    bool NextFloat(float& value);
    // The next field cut to size - 1 characters.
    bool NextText(char* out, std::size_t size);

private:
    char* cursor_;
};
