/*
 * Drives the housing records with messages cut from the input in steps of eight bytes. The first
 * call builds a small set of models and a world node that last for the whole process. Each step
 * then turns its bytes into one call that places, changes or removes a house or its items, and
 * every third step also runs the frame update. The housing state is global, so each run ends by
 * removing all houses and checking that none stays placed.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/core/scene/ni_node.h"
#include "ui/windows/housing/house_record_table.h"
#include "ui/windows/housing/house_records.h"
#include "ui/windows/housing/house_tables.h"
#include "ui/windows/housing/placed_houses.h"

namespace {

NiNode* gWorld = nullptr;

// The position is ignored, so every house gets the same parent node.
NiNode* World(const NiVec3&) { return gWorld; }

ObjectRef<NiNode> Scene(const char* name) {
    ObjectRef<NiNode> root = new NiNode();
    root->SetName(name);
    auto* point = new NiNode();
    point->SetName("GPoint3");
    root->AddChild(point);
    auto* plane = new NiNode();
    plane->SetName("Floorplane1");
    root->AddChild(plane);
    return root;
}

// Model 0 stays empty while models 1 to 3 get scenes, so records can name a model with or without
// one. The data is marked as loaded only once the tables are filled.
void Setup() {
    gWorld = new NiNode();
    SetHouseParentFinder(World);
    HousingTables& tables = CurrentHousingTables();
    tables.models.assign(4, HouseModel{});
    for (int m = 1; m < 4; ++m) {
        tables.models[static_cast<std::size_t>(m)].exterior = Scene("exterior");
        tables.models[static_cast<std::size_t>(m)].interior = Scene("interior");
    }
    MarkHousingDataLoaded(true);
}

// Reads two bytes, low byte first: 0x34 0x12 gives 0x1234. The result is 0 to 65535.
int Word(const std::uint8_t* p) { return p[0] | (p[1] << 8); }

}  // namespace

// The house records the service sends, as a stream of messages: one byte
// picks the message, the next bytes are its fields (the interior message
// takes the rest of the input as its payload). Every few messages the frame
// update places and gardens what arrived.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The static initializer makes Setup run once, on the first input.
    static const bool ready = (Setup(), true);
    (void)ready;
    std::size_t at = 0;
    int frames = 0;
    // Eight bytes must remain, so the reads up to p[7] below need no checks of their own.
    while (at + 8 <= size) {
        const std::uint8_t* p = data + at;
        const int house = p[1] % 8;
        switch (p[0] % 8) {
            case 0: {
                HouseInteriorPlacement exterior;
                exterior.house = house;
                exterior.x = static_cast<std::uint32_t>(Word(p + 2)) * 16;
                exterior.y = static_cast<std::uint32_t>(Word(p + 4)) * 16;
                exterior.itemKind = p[6] % 6;
                exterior.appearance[0] = p[7];
                PlaceHouseInteriorItem(exterior);
                break;
            }
            case 1: {
                // The payload starts at p[1] and is 7 to 32 bytes long. The stream still advances
                // by only eight, so bytes of a longer payload are read again as later messages.
                const int length = static_cast<int>(std::min<std::size_t>(size - at - 1, 32));
                OnHouseMessage8(p + 1, length);
                break;
            }
            case 2: OnHouseMessage10(house); break;
            // The position runs from -64 to 191, so negative values reach the call too.
            case 3: SetHouseHookpointItem(house, p[2] - 64, Word(p + 3), p[5] * 90, p[6], 0); break;
            case 4: {
                HouseExteriorItem item;
                item.house = house;
                item.position = p[2] - 64;
                item.objectRow = Word(p + 3);
                item.value = p[5] & 1;
                item.rotationKind = p[6];
                item.scale = p[7];
                SetHouseExteriorItem(item);
                break;
            }
            case 5: p[2] & 1 ? ClearHouseExteriorItems(house) : ClearHouseInteriorItems(house); break;
            case 6: p[2] & 1 ? SetHouseExteriorValue(house, p[3]) : SetHouseInteriorValue(house, p[3]); break;
            default: RemoveHousesInRegion(p[2] % 4, p[3] % 4); break;
        }
        // Uses the same bytes and scale as x in case 0, so an update that follows such a message
        // runs at the x of the house just sent.
        if (++frames % 3 == 0) UpdateHousesAt(0.05f, static_cast<float>(Word(p + 2)) * 16, 0.0f, 0.0f, 0.0f);
        at += 8;
    }
    if (PresentHouseCount() < 0 || PresentHouseCount() >= kHouseRecords) std::abort();
    // Without this, houses from one input would still be there for the next, and a failure would
    // depend on earlier inputs.
    RemoveAllHouses();
    if (PlacedHouseCount() != 0) std::abort();
    return 0;
}
