#include "util/ini/ini_lines.h"

#include "util/text/string_utils.h"

#include <cstring>
#include <strings.h>

bool IniReadLine(std::FILE* file, char* line) {
    while (std::fgets(line, kIniLineLength + 1, file)) {
        std::size_t length = std::strlen(line);
        if (length > 0 && line[length - 1] == '\n')
            line[length - 1] = '\0';
        if (char* comment = std::strchr(line, ';'))
            *comment = '\0';
        if (TrimWhitespace(line) > 0)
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
    char line[kIniLineBuffer];
    while (IniReadLine(file, line)) {
        if (IniIsSectionHeader(line, section))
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
