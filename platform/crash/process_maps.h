#pragma once

#include <cstdint>

// The mappings of this process from /proc/self/maps, read without the C
// library's allocation or buffering (async-signal-safe).

struct MappingLine {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    bool readable = false;
    bool executable = false;
    std::uint64_t offset = 0;
    char path[256] = {};  // empty for anonymous mappings
};

// Calls visit for each mapping in address order; stops when it returns false.
// False when the table cannot be read.
bool ForEachMapping(bool (*visit)(const MappingLine& line, void* context), void* context);
// The mapping that holds the address; false when none does.
bool FindMapping(std::uint64_t address, MappingLine* out);
// Parses one line of the table; false when it is malformed.
bool ParseMappingLine(const char* text, int length, MappingLine* out);
