#include "client/session/world/quick_login.h"

#include <strings.h>

#include <cstdio>
#include <string>
#include <vector>

#include "util/ini/ini_batch.h"
#include "util/ini/ini_file.h"

namespace {

constexpr char kSection[] = "quick";
constexpr int kEntrySize = 256;

std::string EntryKey(int index) {
    char key[16];
    std::snprintf(key, sizeof(key), "entry%01d", index);
    return key;
}

}  // namespace

void SaveQuickLoginEntry(const char* userFile, const char* name, const char* text, const char* address, int port,
                         int realm, int value) {
    char line[kEntrySize];
    std::snprintf(line, sizeof(line), "%s, %s, %s, %d, %d, %d", name != nullptr ? name : "",
                  text != nullptr ? text : "", address != nullptr ? address : "", port, realm, value);
    // The reply text comes from the service: a line break in it would start
    // lines of its own in user.dat.
    for (char* c = line; *c != '\0'; ++c) {
        if (*c == '\r' || *c == '\n') {
            *c = ' ';
        }
    }
    // The whole list is rewritten in one go, so that no end of a run leaves
    // half of it moved.
    IniWriteBatch batch(userFile);
    std::vector<std::string> kept;
    for (int i = 0; i < kQuickLoginEntries; ++i) {
        char entry[kEntrySize];
        IniGetString(userFile, kSection, EntryKey(i).c_str(), entry, sizeof(entry), "", false);
        if (entry[0] != '\0' && strcasecmp(entry, line) != 0) {
            kept.emplace_back(entry);
        }
    }
    IniSetString(userFile, kSection, EntryKey(0).c_str(), line);
    for (int i = 1; i < kQuickLoginEntries; ++i) {
        const std::size_t old = static_cast<std::size_t>(i - 1);
        IniSetString(userFile, kSection, EntryKey(i).c_str(), old < kept.size() ? kept[old].c_str() : "");
    }
}
