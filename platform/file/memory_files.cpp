/*
 * Keeps two process-wide tables, one of file bytes by normalised name and one of folder prefixes.
 * Names pass through Key both when stored and when looked up, so two spellings of a name meet in
 * the same entry.
 */
#include "platform/file/memory_files.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

namespace {

std::map<std::string, std::vector<std::uint8_t>>& Files() {
    static std::map<std::string, std::vector<std::uint8_t>> files;
    return files;
}

std::vector<std::string>& Folders() {
    static std::vector<std::string> folders;
    return folders;
}

// The name with forward slashes, no doubled or leading "./" parts, in lower
// case.
std::string Key(const char* name) {
    // Rewritten in place: the key is never longer than the name.
    std::string key(name);
    std::size_t length = 0;
    for (const char c : key) {
        const char ch = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // A leading slash goes too: "/Data//a" becomes "data/a".
        if (ch == '/' && (length == 0 || key[length - 1] == '/'))
            continue;
        // Only a lone "." at the start is dropped; "../a" keeps its dots because length is already
        // 2 at the slash.
        if (ch == '/' && length == 1 && key[0] == '.') {
            length = 0;
            continue;
        }
        key[length++] = ch;
    }
    key.resize(length);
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
    // The pointer stays good while other names are added, since map nodes do not move.
    return found == Files().end() ? nullptr : &found->second;
}

void SetMemoryFolder(const char* name) {
    if (name == nullptr || *name == '\0')
        return;
    std::string key = Key(name);
    // The closing slash limits the prefix test to whole components: "data/" covers "data/a" but
    // neither "database/a" nor "data" itself.
    if (key.empty() || key.back() != '/')
        key += '/';
    Folders().push_back(std::move(key));
}

bool InMemoryFolder(const char* name) {
    if (name == nullptr || Folders().empty())
        return false;
    const std::string key = Key(name);
    return std::any_of(Folders().begin(), Folders().end(),
                       [&key](const std::string& folder) { return key.compare(0, folder.size(), folder) == 0; });
}

void ClearMemoryFiles() {
    Files().clear();
    Folders().clear();
}
