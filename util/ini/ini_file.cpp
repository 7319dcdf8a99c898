#include "util/ini/ini_file.h"

#include "platform/file/file_system.h"
#include "util/ini/ini_batch.h"
#include "util/ini/ini_lines.h"
#include "util/stream/file_replacement.h"
#include "util/text/bounded_text.h"
#include "util/text/number_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// A settings file whose changes an IniWriteBatch is gathering: its whole text
// as it will be written.
struct IniPendingFile {
    std::string file;
    std::string text;
    bool readable = true;
    bool changed = false;
};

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

// The files of the batches alive now, owned by their batches.
std::vector<IniPendingFile*> gPending;

IniPendingFile* FindPending(const char* file) {
    const auto it = std::find_if(gPending.begin(), gPending.end(),
                                 [file](const IniPendingFile* pending) { return pending->file == file; });
    return it == gPending.end() ? nullptr : *it;
}

// Opens the file for reading: the gathered text of a batch's file, else the
// file on disk.
std::FILE* OpenForReading(const char* file) {
    if (const IniPendingFile* pending = FindPending(file)) {
        if (pending->text.empty())
            return nullptr;
        return fmemopen(const_cast<char*>(pending->text.data()), pending->text.size(), "r");
    }
    return PathOpen(file, "r");
}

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
    gCache.handle = OpenForReading(file);
    if (!gCache.handle)
        return false;
    if (!IniSeekSection(gCache.handle, section)) {
        gCache.CloseHandle();
        return false;
    }
    gCache.sectionOffset = std::ftell(gCache.handle);
    return true;
}

// The file's whole text; false when it exists and could not be read.
bool ReadWholeFile(const char* file, std::string& text) {
    text.clear();
    std::FILE* in = PathOpen(file, "rb");
    if (!in)
        return true;
    char buffer[8192];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        text.append(buffer, got);
    const bool ok = std::ferror(in) == 0;
    std::fclose(in);
    return ok;
}

// The text with the key set: an existing line of the key in its section is
// replaced, a missing key goes first in its section, a missing section is
// appended.
std::string WithKey(const std::string& text, const char* section, const char* key, bool keyPresent,
                    const std::string& keyLine) {
    std::string out;
    bool inSection = false;
    bool done = false;
    bool endsInNewline = true;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t newline = text.find('\n', start);
        const std::size_t end = newline == std::string::npos ? text.size() : newline + 1;
        const std::string line = text.substr(start, end - start);
        start = end;
        endsInNewline = line.back() == '\n';
        if (done) {
            out += line;
        } else if (line[0] == '[') {
            out += line;
            inSection = IniIsSectionHeader(line.c_str(), section);
            if (inSection && !keyPresent) {
                if (!endsInNewline)
                    out += "\n";
                out += keyLine;
                endsInNewline = true;
                done = true;
            }
        } else if (inSection && IniIsKeyLine(line.c_str(), key)) {
            out += keyLine;
            endsInNewline = true;
            done = true;
        } else {
            out += line;
        }
    }
    if (!done) {
        if (!endsInNewline)
            out += "\n";
        out.append("[").append(section).append("]\n").append(keyLine);
    }
    return out;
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
    IniPendingFile* pending = FindPending(file);
    if (!pending) {
        IniWriteBatch single(file);
        IniSetString(file, section, key, value);
        return single.Commit() ? 1 : 0;
    }
    if (!value)
        value = "";
    char current[4096];
    const bool keyPresent = IniGetString(file, section, key, current, sizeof(current), "", false) == 1;
    if (keyPresent && std::strcmp(current, value) == 0)
        return 1;
    gCache.Reset();
    pending->text = WithKey(pending->text, section, key, keyPresent, std::string(key) + "=" + value + "\n");
    pending->changed = true;
    return 1;
}

int IniSetInt(const char* file, const char* section, const char* key, int value) {
    char text[32];
    FormatBounded(text, sizeof(text), "%d", value);
    return IniSetString(file, section, key, text);
}

IniWriteBatch::IniWriteBatch(const char* file) {
    if (!file || !*file || FindPending(file))
        return;
    own_ = std::make_unique<IniPendingFile>();
    own_->file = file;
    own_->readable = ReadWholeFile(file, own_->text);
    gCache.Reset();
    gPending.push_back(own_.get());
}

IniWriteBatch::~IniWriteBatch() { Commit(); }

bool IniWriteBatch::Commit() {
    if (!own_)
        return true;
    std::erase(gPending, own_.get());
    gCache.Reset();
    const std::unique_ptr<IniPendingFile> done = std::move(own_);
    if (!done->changed)
        return true;
    if (!done->readable)
        return false;
    const std::string& text = done->text;
    return ReplaceFile(done->file.c_str(), [&text](std::FILE* out) { std::fwrite(text.data(), 1, text.size(), out); });
}
