#include "platform/file/memory_files.h"

#include <cctype>
#include <map>
#include <string>

namespace {

std::map<std::string, std::vector<std::uint8_t>>& Files() {
    static std::map<std::string, std::vector<std::uint8_t>> files;
    return files;
}

// The name with forward slashes, no doubled or leading "./" parts, in lower
// case.
std::string Key(const char* name) {
    std::string key;
    for (const char* c = name; *c != '\0'; ++c) {
        const char ch = *c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        if (ch == '/' && (key.empty() || key.back() == '/'))
            continue;
        if (ch == '/' && key == ".") {
            key.clear();
            continue;
        }
        key += ch;
    }
    return key;
}

}  // namespace

void SetMemoryFile(const char* name, std::vector<std::uint8_t> bytes) {
    if (name != nullptr && *name != '\0')
        Files()[Key(name)] = std::move(bytes);
}

const std::vector<std::uint8_t>* FindMemoryFile(const char* name) {
    if (name == nullptr || Files().empty())
        return nullptr;
    const auto found = Files().find(Key(name));
    return found == Files().end() ? nullptr : &found->second;
}

void ClearMemoryFiles() {
    Files().clear();
}
