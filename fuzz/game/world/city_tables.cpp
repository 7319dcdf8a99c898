// A city zone's tables from untrusted bytes: the input holds "city.csv" and,
// after the first NUL, "adjacency.csv" of the zone archive in a memory
// installation; the tables are read and the city loads what they name.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/scene/ni_node.h"
#include "fuzz/game/world/memory_install.h"
#include "game/world/city/city_tables.h"
#include "game/world/city/city_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) {
        return 0;
    }
    const std::uint8_t* end = data + size;
    const std::uint8_t* split = std::find(data, end, std::uint8_t{0});
    std::vector<MpkInput> entries = {{"city.csv", std::vector<std::uint8_t>(data, split)}};
    if (split != end) {
        entries.push_back({"adjacency.csv", std::vector<std::uint8_t>(split + 1, end)});
    }
    PutMemoryArchive("zones/zone120/DAT120.MPK", entries);

    CityTileList list;
    ReadCityTileList("zones/zone120/DAT120.MPK", list);
    CityAdjacencyMatrix matrix;
    ReadCityAdjacency("zones/zone120/DAT120.MPK", matrix);

    ObjectRef<NiNode> root = new NiNode();
    cCity city;
    city.Load("zones/zone120", root);
    city.UpdateCurrentTile(0.0f, 0.0f, 0.0f, 0.0f);
    return 0;
}
