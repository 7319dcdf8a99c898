#include "util/ini/ini_file.h"

#include "platform/file/file_system.h"
#include "util/ini/ini_lines.h"
#include "util/text/bounded_text.h"
#include "util/text/number_text.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The read cache: the last file and section read and, when both were found,
// the open file and the offset just after the section's header line.
struct IniReadCache {
    std::string file;
    std::string section;
    std::FILE* handle = nullptr;
    long sectionOffset = 0;

    void CloseHandle() {
        if (handle)
            std::fclose(handle);
        handle = nullptr;
    }
    void Reset() {
        CloseHandle();
        section.clear();
        sectionOffset = 0;
    }
};

IniReadCache gCache;

// Positions the cache's handle at the start of the wanted section. False when
// the file or the section is missing.
bool OpenSection(const char* file, const char* section) {
    if (gCache.file == file && gCache.section == section) {
        if (!gCache.handle)
            return false;
        return std::fseek(gCache.handle, gCache.sectionOffset, SEEK_SET) == 0;
    }
    gCache.file = file;
    gCache.section = section;
    gCache.CloseHandle();
    gCache.sectionOffset = 0;
    gCache.handle = PathOpen(file, "r");
    if (!gCache.handle)
        return false;
    if (!IniSeekSection(gCache.handle, section)) {
        gCache.CloseHandle();
        return false;
    }
    gCache.sectionOffset = std::ftell(gCache.handle);
    return true;
}

// Reads one raw line, whatever its length, with its line end.
bool ReadRawLine(std::FILE* file, std::string& line) {
    line.clear();
    int c;
    while ((c = std::fgetc(file)) != EOF) {
        line += static_cast<char>(c);
        if (c == '\n')
            break;
    }
    return !line.empty();
}

// Writes the file's new content with the key set into out. True when every
// byte was written.
bool CopyWithKey(std::FILE* in, std::FILE* out, const char* section, const char* key,
                 bool keyPresent, const std::string& keyLine) {
    bool ok = true;
    auto write = [&](const std::string& text) {
        if (!text.empty() && std::fwrite(text.data(), 1, text.size(), out) != text.size())
            ok = false;
    };
    bool inSection = false;
    bool done = false;
    bool endsInNewline = true;
    std::string line;
    while (in && ReadRawLine(in, line)) {
        endsInNewline = line.back() == '\n';
        if (done) {
            write(line);
        } else if (line[0] == '[') {
            write(line);
            inSection = IniIsSectionHeader(line.c_str(), section);
            if (inSection && !keyPresent) {
                if (!endsInNewline)
                    write("\n");
                write(keyLine);
                endsInNewline = true;
                done = true;
            }
        } else if (inSection && IniIsKeyLine(line.c_str(), key)) {
            write(keyLine);
            endsInNewline = true;
            done = true;
        } else {
            write(line);
        }
    }
    if (in && std::ferror(in))
        ok = false;
    if (!done) {
        if (!endsInNewline)
            write("\n");
        write(std::string("[").append(section).append("]\n"));
        write(keyLine);
    }
    return ok;
}

}  // namespace

int IniGetString(const char* file, const char* section, const char* key, char* output,
                 int outputSize, const char* defaultValue, bool writeDefault) {
    if (!file) {
        gCache.Reset();
        return 0;
    }
    std::size_t size = outputSize > 0 ? static_cast<std::size_t>(outputSize) : 0;
    if (section && key && OpenSection(file, section)) {
        char line[kIniLineBuffer];
        if (IniFindKey(gCache.handle, key, line)) {
            const char* equals = std::strchr(line, '=');
            CopyBounded(output, size, equals ? equals + 1 : "");
            return 1;
        }
    }
    CopyBounded(output, size, defaultValue ? defaultValue : "");
    if (writeDefault && defaultValue && section && key)
        IniSetString(file, section, key, defaultValue);
    return 0;
}

int IniGetInt(const char* file, const char* section, const char* key, int* output,
              int defaultValue, bool writeDefault) {
    char defaultText[32];
    FormatBounded(defaultText, sizeof(defaultText), "%d", defaultValue);
    char value[256];
    int found = IniGetString(file, section, key, value, sizeof(value), defaultText, writeDefault);
    if (output)
        *output = found ? ParseInt(value) : defaultValue;
    return found;
}

int IniSetString(const char* file, const char* section, const char* key, const char* value) {
    if (!file || !*file || !section || !key)
        return 0;
    if (!value)
        value = "";
    const std::string keyLine = std::string(key) + "=" + value + "\n";

    char current[4096];
    bool keyPresent = IniGetString(file, section, key, current, sizeof(current), "", false) == 1;
    if (keyPresent && std::strcmp(current, value) == 0)
        return 1;

    std::string tempPath;
    std::FILE* out = PathCreateReplacement(file, tempPath);
    if (!out) {
        gCache.Reset();
        return 0;
    }
    std::FILE* in = PathOpen(file, "r");
    bool ok = CopyWithKey(in, out, section, key, keyPresent, keyLine);
    if (in)
        std::fclose(in);
    if (std::fclose(out) != 0)
        ok = false;
    gCache.Reset();
    if (!ok || !PathRename(tempPath.c_str(), file)) {
        PathRemove(tempPath.c_str());
        return 0;
    }
    return 1;
}

int IniSetInt(const char* file, const char* section, const char* key, int value) {
    char text[32];
    FormatBounded(text, sizeof(text), "%d", value);
    return IniSetString(file, section, key, text);
}
