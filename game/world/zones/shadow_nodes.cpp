/*
 * Finds the nodes that cast shadows and those that receive them. The caster functions pass the
 * request to the fixture, housing or keep code. WldGetShadowReceivers picks the city, dungeon or
 * sky city by world kind and gathers nodes through a ReceiverList, which writes straight into the
 * caller's array.
 */
#include "game/world/zones/shadow_nodes.h"

#include <algorithm>
#include <cstdint>

#include "game/world/city/city_world.h"
#include "game/world/housing_hooks.h"
#include "game/world/dungeon/dungeon_records.h"
#include "game/world/dungeon/dungeon_world.h"
#include "game/world/fixtures/fixture_slots.h"
#include "game/world/keeps/keep_records.h"
#include "game/world/kinds/city_world_kind.h"
#include "game/world/kinds/dungeon_world_kind.h"
#include "game/world/kinds/sky_city_world_kind.h"
#include "game/world/skycity/sky_city.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/zones/zone_cells.h"

namespace {

// Fills an array owned by the caller, which must have room for max pointers. Null nodes, repeats
// and nodes beyond max are dropped silently, so callers add the most important node first.
class ReceiverList {
public:
    ReceiverList(NiNode** out, int max) : out_(out), max_(max) {}
    // A node already listed (a room among its own near rooms) is not added again.
    void Add(NiNode* node) {
        // The search covers only the entries filled so far; reaching their end means the node is
        // new.
        if (node != nullptr && count_ < max_ && std::find(out_, out_ + count_, node) == out_ + count_) {
            out_[count_++] = node;
        }
    }
    void AddFirstChild(const NiNode* node) {
        // A first child that is not a NiNode casts to null, which Add ignores.
        if (node != nullptr && node->GetArrayCount() > 0) Add(NiDynamicCast<NiNode>(node->GetChildAt(0)));
    }
    int Count() const { return count_; }

private:
    NiNode** out_;
    int max_;
    int count_ = 0;
};

// The city piece at the scene point and the pieces next to it, each by its
// first child.
void AddCityReceivers(const cCity& city, const NiVec3& at, ReceiverList& list) {
    list.AddFirstChild(city.GetTileRootAt(at.x, at.y, at.z));
    if (const std::vector<NiNode*>* adjacent = city.GetAdjacentRootsAt(at.x, at.y, at.z)) {
        for (const NiNode* root : *adjacent) list.AddFirstChild(root);
    }
}

// The dungeon room at the point and the rooms its portals lead to.
void AddDungeonReceivers(cDungeon& dungeon, const NiVec3& world, float sceneZ, ReceiverList& list) {
    const int room = dungeon.GetRoomAt(world.x, world.y, sceneZ);
    // A negative room means the point lies in no room, so nothing is listed.
    if (room < 0) return;
    list.Add(dungeon.GetRoomNode(room));
    if (const std::int16_t* near = dungeon.GetNearRooms(room)) {
        // The list of near rooms ends at the first negative entry or after kRoomNearRooms entries.
        for (int i = 0; i < kRoomNearRooms && near[i] >= 0; ++i) list.Add(dungeon.GetRoomNode(near[i]));
    }
}

// The nodes the sky city shows from the room at the point.
void AddSkyCityReceivers(const cSkyCity& city, const NiVec3& world, float sceneZ, ReceiverList& list) {
    NiNode* const* nodes = city.GetViewNodes(city.GetRoomAt(world.x, world.y, sceneZ));
    // A null entry ends the list early, and a null array gives no nodes.
    for (int i = 0; nodes != nullptr && i < kSkyCityViewList && nodes[i] != nullptr; ++i) list.Add(nodes[i]);
}

}  // namespace

NiAVObject* WldGetFixtureShadowNode(int fixture, bool detailFirst) {
    return detailFirst ? GetFixtureShadowNode(fixture) : GetFixtureNode(fixture);
}

NiAVObject* WldGetHouseShadowNode(int houseSlot) { return Housing().houseNode(houseSlot); }

NiAVObject* WldGetKeepPieceShadowNode(int keep, int piece, bool detailFirst) {
    // Both helpers take the piece before the keep, the reverse of this function's order.
    return detailFirst ? GetKeepPieceShadowNode(piece, keep) : KeepGetPieceNode(piece, keep);
}

int WldGetShadowReceivers(int worldKind, const NiVec3& position, NiNode** out, int max) {
    ReceiverList list(out, max);
    const WorldOrigin& origin = CurrentWorldOrigin();
    // Room lookups want world x and y but the scene's height, so position.z is passed beside this
    // point. With origin (1000, 2000), scene (100, 200, -50) is looked up as 1100, 2200, -50. The
    // city takes the scene position unchanged.
    const NiVec3 world{position.x + origin.x, position.y + origin.y, -position.z};
    // A kind whose world does not exist matches no branch and yields 0 receivers.
    if (worldKind == kCityWorld && CurrentCity() != nullptr) {
        AddCityReceivers(*CurrentCity(), position, list);
    } else if (worldKind == kDungeonWorld && CurrentDungeon() != nullptr) {
        AddDungeonReceivers(*CurrentDungeon(), world, position.z, list);
    } else if (worldKind == kSkyCityWorld && CurrentSkyCity() != nullptr) {
        AddSkyCityReceivers(*CurrentSkyCity(), world, position.z, list);
    }
    return list.Count();
}
