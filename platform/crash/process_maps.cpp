/*
 * Walks /proc/self/maps with plain open and read calls and buffers on the stack, so that it can
 * run inside a signal handler. ForEachMapping cuts the bytes into lines, ParseMappingLine turns
 * each into a MappingLine, and the visitor's result decides whether the walk goes on. FindMapping
 * is such a walk, ended by FindVisit at the first range that holds the address.
 */
#include "platform/crash/process_maps.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a hexadecimal number at text[i]; false when there is no digit.
bool ReadHex(const char* text, int length, int& i, std::uint64_t& value) {
    value = 0;
    int start = i;
    // Sixteen digits fill 64 bits; stopping there keeps the shift from pushing out the leading
    // ones.
    while (i < length && HexValue(text[i]) >= 0 && i - start < 16) {
        value = (value << 4) | static_cast<std::uint64_t>(HexValue(text[i]));
        ++i;
    }
    return i > start;
}

bool Expect(const char* text, int length, int& i, char c) {
    if (i >= length || text[i] != c) return false;
    ++i;
    return true;
}

void SkipField(const char* text, int length, int& i) {
    while (i < length && text[i] != ' ') ++i;
    while (i < length && text[i] == ' ') ++i;
}

struct FindContext {
    std::uint64_t address;
    MappingLine* out;
    bool found;
};

bool FindVisit(const MappingLine& line, void* context) {
    auto* find = static_cast<FindContext*>(context);
    // The end is exclusive: in 1000-2000 the address 1fff matches and 2000 does not.
    if (find->address < line.start || find->address >= line.end) return true;
    *find->out = line;
    find->found = true;
    return false;
}

}  // namespace

bool ParseMappingLine(const char* text, int length, MappingLine* out) {
    MappingLine line;
    int i = 0;
    if (!ReadHex(text, length, i, line.start) || !Expect(text, length, i, '-') || !ReadHex(text, length, i, line.end))
        return false;
    // The permissions take four characters, such as "r-xp", with read at position 0 and execute at
    // 2.
    if (!Expect(text, length, i, ' ') || i + 4 > length) return false;
    line.readable = text[i] == 'r';
    line.executable = text[i + 2] == 'x';
    i += 4;
    if (!Expect(text, length, i, ' ') || !ReadHex(text, length, i, line.offset)) return false;
    while (i < length && text[i] == ' ') ++i;
    SkipField(text, length, i);  // device
    SkipField(text, length, i);  // inode
    int p = 0;
    while (i < length && text[i] != '\n' && p < static_cast<int>(sizeof line.path) - 1) line.path[p++] = text[i++];
    line.path[p] = '\0';
    // The caller's line is written only after this last check, so a rejected line leaves it
    // untouched.
    if (line.end < line.start) return false;
    *out = line;
    return true;
}

bool ForEachMapping(bool (*visit)(const MappingLine& line, void* context), void* context) {
    int fd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buffer[4096];
    char lineText[1024];
    // Kept outside the read loop, as a line may begin in one chunk and end in the next.
    int lineLength = 0;
    bool going = true;
    while (going) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        for (ssize_t k = 0; k < got && going; ++k) {
            char c = buffer[k];
            if (c != '\n') {
                if (lineLength < static_cast<int>(sizeof lineText)) lineText[lineLength++] = c;
                continue;
            }
            MappingLine line;
            // A malformed line is skipped and the walk continues.
            if (ParseMappingLine(lineText, lineLength, &line)) going = visit(line, context);
            lineLength = 0;
        }
    }
    close(fd);
    return true;
}

bool FindMapping(std::uint64_t address, MappingLine* out) {
    if (out == nullptr) return false;
    FindContext find{address, out, false};
    // The result is not needed: an unreadable table leaves found false, the same as no match.
    ForEachMapping(FindVisit, &find);
    return find.found;
}
