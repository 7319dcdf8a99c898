// Settings files from untrusted text through the read and write functions:
// the input's first line names the sections and keys to read and set, the
// rest is the file.

#include "util/ini/ini_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/support/scratch_folder.h"

namespace {

const std::string& FuzzFile() {
    // Built once per process; each run then overwrites the same file.
    static const std::string path = ScratchFolder("fuzz_ini") + "/settings.ini";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16)
        return 0;
    const char* text = reinterpret_cast<const char*>(data);
    const char* newline = static_cast<const char*>(std::memchr(text, '\n', size));
    // Without a newline the whole input is the head and the file stays empty.
    std::size_t headLength = newline ? static_cast<std::size_t>(newline - text) : size;
    std::string head(text, headLength > 200 ? 200 : headLength);
    // Cut at the first zero byte, where c_str() readers would stop anyway.
    head.erase(std::find(head.begin(), head.end(), '\0'), head.end());

    const std::string& path = FuzzFile();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    // Uses the uncapped head length, so a first line over 200 bytes is still skipped whole: "a b",
    // a newline and "xy" make 6 - 3 - 1 = 2 bytes.
    if (newline)
        std::fwrite(newline + 1, 1, size - headLength - 1, file);
    // Closing flushes the bytes before the calls below open the file by its path.
    std::fclose(file);
    IniGetString(nullptr, nullptr, nullptr, nullptr, 0, nullptr, false);

    std::size_t split = head.find(' ');
    std::string section = head.substr(0, split);
    // Only the first blank splits: "a b c" gives section "a" and key "b c".
    std::string key = split == std::string::npos ? "key" : head.substr(split + 1);
    char value[32];
    int number = 0;
    IniGetString(path.c_str(), section.c_str(), key.c_str(), value, sizeof(value), "d", false);
    IniGetInt(path.c_str(), section.c_str(), key.c_str(), &number, 3, false);
    // A capacity of one has room for the terminator alone.
    IniGetString(path.c_str(), section.c_str(), "other", value, 1, nullptr, false);
    IniSetString(path.c_str(), section.c_str(), key.c_str(), "value");
    IniGetString(path.c_str(), section.c_str(), key.c_str(), value, sizeof(value), "d", true);
    // Section and key trade places, so the write names a different section unless both are equal.
    IniSetInt(path.c_str(), key.c_str(), section.c_str(), -7);
    return 0;
}
