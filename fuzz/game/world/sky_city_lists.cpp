// A sky-city zone's lists from untrusted bytes: the input holds
// "skycity.chunk", "skycity.place", "skycity.prop", "portals.csv" and
// "sector.dat", NUL-separated, in the zone archive of a memory
// installation; the lists are read and the sky city loads what they name.

#include <cstdint>
#include <vector>

#include "engine/core/scene/ni_node.h"
#include "fuzz/game/world/memory_install.h"
#include "game/world/skycity/sky_city.h"
#include "util/archive/archive_file.h"

namespace {

const char* const kEntries[] = {"skycity.chunk", "skycity.place", "skycity.prop", "portals.csv", "sector.dat"};
constexpr std::size_t kEntryCount = sizeof(kEntries) / sizeof(kEntries[0]);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) {
        return 0;
    }
    std::vector<MpkInput> entries(kEntryCount);
    std::size_t entry = 0;
    for (std::size_t i = 0; i < kEntryCount; ++i) {
        entries[i].name = kEntries[i];
    }
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && entry + 1 < kEntryCount) {
            ++entry;
        } else {
            entries[entry].data.push_back(data[i]);
        }
    }
    PutMemoryArchive("zones/zone130/DAT130.MPK", entries);

    ArchiveFile archive;
    if (archive.Open("zones/zone130/DAT130.MPK", true)) {
        SkyCityLists lists;
        ReadSkyCityLists(archive, lists);
    }
    ObjectRef<NiNode> parent = new NiNode();
    cSkyCity city;
    city.Load("zones/zone130", parent, 0.0f, 0.0f);
    return 0;
}
