// A dungeon zone from untrusted bytes: the input holds NUL-separated texts
// of the zone's lists, packed into the zone archive of a memory
// installation beside one template pack, and the dungeon is loaded, built,
// queried and torn down.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/geometry/ni_tri_shape.h"
#include "fuzz/game/world/memory_install.h"
#include "game/world/dungeon/dungeon_world.h"
#include "game/world/scene/scene_helpers.h"
#include "tests/game/world/named_node.h"
#include "tests/game/world/nif_bytes.h"

namespace {

// The order is the input format: the n-th text of an input becomes the n-th entry here, so moving
// a name changes what existing inputs mean.
const char* const kFiles[] = {"dungeon.chunk", "dungeon.place", "portals.csv",  "dungeon.prop", "dungeon.water",
                              "dungeon.water.csv", "nifproxy.csv", "texproxy.csv", "sector.dat"};
constexpr std::size_t kFileCount = sizeof(kFiles) / sizeof(kFiles[0]);

// A horizontal square, 500 units on a side, at height z. Its two halves are listed in both
// windings (0, 1, 2 and 0, 2, 1), so it has faces both up and down.
void Square(NiNode* parent, float z) {
    const NiVec3 vertices[4] = {{0, 0, z}, {500, 0, z}, {500, 500, z}, {0, 500, z}};
    const std::uint16_t triangles[12] = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
    parent->AddChild(CreateTriShape(4, vertices, nullptr, nullptr, nullptr, 4, triangles));
}

// "Zones/DNIFs/hall.npk" with a room template of every tagged part.
void WriteTemplatePack() {
    ObjectRef<NiNode> top = new NiNode;
    top->SetName("hall");
    NiNode* dungSwitch = Named("dungswitch", top);
    for (const char* part : {"Bounding", "Collidee", "pickee", "waterproxy", "door001", "climb001"}) {
        Square(Named(part, dungSwitch), 0.0f);
    }
    Square(Named("portal01_!door", top), 0.0f);
    Square(Named("!_distbld@10@20", top), 5.0f);
    Square(Named("Collidee", Named("collisionswitch", top)), 1.0f);
    PutMemoryArchive("Zones/DNIFs/hall.npk", {{"hall.nif", NifBytes(top)}});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 11) {
        return 0;
    }
    // The template pack does not depend on the input, so the static initialiser builds it once per
    // process.
    static const bool written = (WriteTemplatePack(), true);
    static_cast<void>(written);
    std::vector<MpkInput> entries(kFileCount);
    std::size_t file = 0;
    for (std::size_t i = 0; i < kFileCount; ++i) entries[i].name = kFiles[i];
    for (std::size_t i = 0; i < size; ++i) {
        // A NUL moves on to the next entry until the last one is reached, which keeps its NULs as
        // data. The bytes "A", NUL, "B" put "A" in dungeon.chunk and "B" in dungeon.place; the
        // other seven entries are still packed, but empty.
        if (data[i] == 0 && file + 1 < kFileCount) {
            ++file;
        } else {
            entries[file].data.push_back(data[i]);
        }
    }
    PutMemoryArchive("zones/zone100/DAT100.MPK", entries);
    // Declared before the dungeon so that it is destroyed after it: the dungeon is torn down while
    // this reference still holds the root.
    ObjectRef<NiNode> root = new NiNode;
    auto dungeon = std::make_unique<cDungeon>();
    dungeon->Load("zones/zone100", root, true, 0.0f, 0.0f);
    for (int room = -1; room < 4; ++room) {
        // Rooms -1 to 3 give x from 29750 to 37750 in steps of 2000. The input decides which rooms
        // exist, so the queries must also cope with numbers that name none.
        const float x = 31750.0f + 2000.0f * static_cast<float>(room);
        int inWater = 0;
        int kind = 0;
        dungeon->GetFloorDistance(x, 32250.0f, -16100.0f, &inWater);
        dungeon->GetLiquidAt(x, 32250.0f, -16100.0f, &kind);
        dungeon->GetCollisionGroup(x, 32250.0f, -16100.0f);
        dungeon->ShowRoomWater(room);
        dungeon->SetPortalOpen(room, room + 1, false, true);
    }
    dungeon->ApplyRoomLights();
    return 0;
}
