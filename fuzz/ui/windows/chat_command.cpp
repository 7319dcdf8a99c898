// Typed command lines from untrusted text through the slash-command
// interpreter and its local commands; the client's hooks are absent, so
// only the interpreter's own parsing and the local settings it changes run.

#include "ui/windows/commands/chat_command.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/support/scratch_folder.h"
#include "ui/windows/chat/chat_filters.h"
#include "util/folders/data_folders.h"

namespace {

void UseTemporaryUserFolder() {
    const std::string& folder = ScratchFolder("fuzz_chat_command");
    static const bool set = (SetUserFolders(folder.c_str(), folder.c_str()), true);
    (void)set;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    UseTemporaryUserFolder();
    std::string line(reinterpret_cast<const char*>(data), size);
    line.erase(std::find(line.begin(), line.end(), '\0'), line.end());
    RunChatCommand(("&" + line).c_str(), true);
    RunChatCommand(line.c_str(), false);
    ResetChatFilters();
    return 0;
}
