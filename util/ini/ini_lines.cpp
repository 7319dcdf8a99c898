#include "util/ini/ini_lines.h"

#include "util/text/string_utils.h"

#include <cstring>
#include <strings.h>

namespace {

// Reads the next piece of at most 254 characters of a line, as every reader
// takes it.
bool ReadPiece(std::FILE* file, char* line) {
    return std::fgets(line, kIniLineLength + 1, file) != nullptr;
}

// Drops the line end, cuts at the first ';' and trims; true when something
// is left.
bool CleanLine(char* line) {
    std::size_t length = std::strlen(line);
    if (length > 0 && line[length - 1] == '\n')
        line[length - 1] = '\0';
    if (char* comment = std::strchr(line, ';'))
        *comment = '\0';
    return TrimWhitespace(line) > 0;
}

// True when the first character of the line other than white space (the
// characters that trimming takes away) is '['.
bool MayBeHeader(const char* line) {
    while (*line && std::strchr(" \t\r\n\v\f", *line))
        ++line;
    return *line == '[';
}

}  // namespace

bool IniReadLine(std::FILE* file, char* line) {
    while (ReadPiece(file, line)) {
        if (CleanLine(line))
            return true;
    }
    line[0] = '\0';
    return false;
}

bool IniIsSectionHeader(const char* line, const char* section) {
    return line[0] == '[' && strncasecmp(line + 1, section, std::strlen(section)) == 0;
}

bool IniIsKeyLine(const char* line, const char* key) {
    const char* equals = std::strchr(line, '=');
    std::size_t length = equals ? static_cast<std::size_t>(equals - line) : std::strlen(line);
    return length == std::strlen(key) && strncasecmp(line, key, length) == 0;
}

bool IniSeekSection(std::FILE* file, const char* section) {
    // Only a line that begins with '[' once trimmed can be a header: the
    // others are passed over without being cleaned.
    char line[kIniLineBuffer];
    while (ReadPiece(file, line)) {
        if (MayBeHeader(line) && CleanLine(line) && IniIsSectionHeader(line, section))
            return true;
    }
    return false;
}

bool IniFindKey(std::FILE* file, const char* key, char* line) {
    while (IniReadLine(file, line)) {
        if (line[0] == '[')
            return false;
        if (IniIsKeyLine(line, key))
            return true;
    }
    return false;
}
