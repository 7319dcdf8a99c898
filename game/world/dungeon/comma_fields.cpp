/*
 * Walks a cursor through the line, ending each field with a terminator in place, so the pointers
 * returned by Next stay inside the caller's buffer.
 */
#include "game/world/dungeon/comma_fields.h"

#include "util/text/bounded_text.h"
#include "util/text/number_text.h"

const char* CommaFields::Next() {
    while (*cursor_ == ',') ++cursor_;
    if (*cursor_ == '\0') return nullptr;
    char* field = cursor_;
    while (*cursor_ != '\0' && *cursor_ != ',') ++cursor_;
    // The cursor stays on the line's own terminator, so calls after the last field keep returning
    // null.
    if (*cursor_ == ',') *cursor_++ = '\0';
    return field;
}

bool CommaFields::NextInt(int& value) {
    const char* field = Next();
    if (field == nullptr) return false;
    value = ParseInt(field);
    return true;
}

bool CommaFields::NextFloat(float& value) {
    const char* field = Next();
    if (field == nullptr) return false;
    value = ParseFloat(field);
    return true;
}

bool CommaFields::NextText(char* out, std::size_t size) {
    const char* field = Next();
    if (field == nullptr) return false;
    CopyBounded(out, size, field);
    return true;
}
