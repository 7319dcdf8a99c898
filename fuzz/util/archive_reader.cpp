// Packed archives from untrusted bytes: the header, the name, the directory and
// every entry, in memory mode and through the entry buffer's borrowed block.

#include "util/archive/archive_file.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 20)
        return 0;
    std::uint8_t borrowed[256];
    ArchiveFile archive(borrowed, sizeof(borrowed));
    // The stored name of a fuzzed archive is mostly unknown; "fuzz.mpk" is the
    // name the seeds carry.
    if (!archive.OpenFromMemory("fuzz.mpk", data, static_cast<std::uint32_t>(size)))
        return 0;
    std::vector<std::uint8_t> into(4096);
    for (std::uint32_t i = 0; i < archive.EntryCount(); ++i) {
        const char* name = archive.Entries()[i].name;
        std::uint32_t entrySize = 0;
        if (archive.ReadEntry(name, &entrySize) && entrySize != archive.GetEntrySize(name))
            __builtin_trap();
        archive.ReadEntryInto(name, into.data(), static_cast<std::uint32_t>(into.size()));
        archive.HasEntry(name);
    }
    archive.FindEntry("");
    return 0;
}
