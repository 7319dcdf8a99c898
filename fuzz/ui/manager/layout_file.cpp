#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "fuzz/support/scratch_folder.h"
#include "ui/manager/core/interface_manager.h"
#include "util/folders/data_folders.h"
#include "util/stream/memory_stream.h"

// Any character file reads without failing, whatever its sections, keys
// and fields, and what it left behind writes out again. The manager's files
// (its chat buffers at exit) go to a scratch user folder.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::unique_ptr<InterfaceManager> manager = [] {
        const std::string& folder = ScratchFolder("fuzz_layout_file");
        SetUserFolders(folder.c_str(), folder.c_str());
        InterfaceCreateParams params;
        return std::make_unique<InterfaceManager>(params);
    }();
    MemoryStream character;
    character.InitCopy(data, static_cast<std::int32_t>(size));
    MemoryStream defaults;
    manager->ReadLayout(character, defaults, (size & 1) != 0);
    // The written file goes to one sink opened once for the process.
    static std::FILE* const sink = std::fopen("/dev/null", "w");
    if (sink != nullptr)
        manager->WriteLayout(sink);
    return 0;
}
