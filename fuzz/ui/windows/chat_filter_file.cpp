// A character's chat filter settings file from untrusted text: loaded,
// used on the same bytes as a chat line of every kind, and written back.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/scratch_folder.h"
#include "platform/file/memory_files.h"
#include "ui/windows/chat/chat_filters.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_file.h"

namespace {

const std::string& SettingsFile() {
    static const std::string path = [] {
        const std::string& folder = ScratchFolder("fuzz_chat_filters");
        SetUserFolders(folder.c_str(), folder.c_str());
        return folder + "/Fuzz.ign";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) return 0;
    // The settings file is read from memory: the reads open it once for
    // every key. What is written goes to the scratch folder, under the memory
    // file, which the read cache must let go of before it is replaced.
    IniGetString(nullptr, nullptr, nullptr, nullptr, 0, nullptr, false);
    SetMemoryFile(SettingsFile().c_str(), std::vector<std::uint8_t>(data, data + size));

    LoadFilterSettings("Fuzz");
    std::string line(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, kChatFilterTextSize - 1));
    line.erase(std::find(line.begin(), line.end(), '\0'), line.end());
    char filtered[kChatFilterTextSize];
    FilterChatText(line.c_str(), filtered);
    for (int kind = 0; kind < 16; ++kind) {
        char sender[64];
        ExtractChatSender(kind, line.c_str(), sender, sizeof sender);
        IsIgnoredName(sender);
    }
    ToggleIgnore(line.c_str());
    AddRpFilter(line.c_str(), filtered);
    SaveFilterSettings();
    ResetChatFilters();
    return 0;
}
