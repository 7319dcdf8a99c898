/*
 * Decides, by the current world kind, which node a point light hangs under, which nodes it shines
 * on and what must be refreshed afterwards. The lookups by point go to the city, dungeon or
 * sky-city functions and give null, 0 or nothing in other worlds. WldAddZoneLights turns the
 * zone's relative light positions into world points and places them, and the three clear functions
 * walk the fixtures nodes to take lights out again. No state is kept here: everything comes from
 * WorldKind() and the current world object.
 */
#include "game/world/kinds/indoor_lights.h"

#include <vector>

#include "engine/core/light/ni_point_light.h"
#include "engine/core/scene/ni_node.h"
#include "game/world/dungeon/dungeon_world.h"
#include "game/world/kinds/city_world_kind.h"
#include "game/world/kinds/dungeon_world_kind.h"
#include "game/world/kinds/sky_city_world_kind.h"
#include "game/world/skycity/sky_city.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/terrain/terrain_lights.h"
#include "game/world/zones/zone_cells.h"

// The city's lookups by point take scene coordinates (z down), the dungeon's
// and the sky city's game points.

namespace {

// Inclusive, unlike kLastIndoorRoom: the tile loop runs with <= and the room loops with <, so the
// limits mean tiles 0 to 50 and rooms 0 to 4095.
constexpr int kLastCityTile = 50;
constexpr int kLastIndoorRoom = 4096;
constexpr int kZoneLightCell = 1;

float At(int value) { return static_cast<float>(value); }

// The nodes the sky-city room at the game point shows, up to the first gap.
template <class Visit>
void ForEachViewNode(float x, float y, float z, Visit visit) {
    // Without a sky city the list stays null and the visitor is not called. A list with no null
    // entry ends at kSkyCityViewList.
    const cSkyCity* city = CurrentSkyCity();
    NiNode* const* nodes = city != nullptr ? city->GetViewNodes(WldSkyCityGetRoomAt(x, y, z)) : nullptr;
    for (int i = 0; nodes != nullptr && i < kSkyCityViewList && nodes[i] != nullptr; ++i) {
        visit(nodes[i]);
    }
}

}  // namespace

NiNode* IndoorLightParentAt(int x, int y, int z) {
    switch (WorldKind()) {
        // The city gets z negated: a point 100 units up is looked up at z = -100. The other two
        // kinds take the value unchanged.
        case kCityWorld: return WldCityGetFixturesNodeAt(At(x), At(y), -At(z));
        case kDungeonWorld: return WldDungeonGetFixturesNodeAt(At(x), At(y), At(z));
        case kSkyCityWorld: return WldSkyCityGetFixturesNodeAt(At(x), At(y), At(z));
        default: return nullptr;
    }
}

bool IndoorLightsBurn() { return WorldKind() == kDungeonWorld || WorldKind() == kSkyCityWorld; }

void LightIndoorNodes(NiPointLight* light, int x, int y, int z) {
    if (WorldKind() == kSkyCityWorld) {
        ForEachViewNode(At(x), At(y), At(z), [light](NiNode* node) { light->AddAffectedNode(node); });
        return;
    }
    if (WorldKind() == kDungeonWorld) {
        if (NiNode* room = WldDungeonGetRoomNodeAt(At(x), At(y), At(z))) {
            light->AddAffectedNode(room);
        }
        return;
    }
    if (WorldKind() != kCityWorld) {
        return;
    }
    if (NiNode* tile = WldCityGetTileRootAt(At(x), At(y), -At(z))) {
        light->AddAffectedNode(tile);
    }
    // The adjacent list may be absent and may hold null entries, so both are tested. The tile at
    // the point is added separately above.
    if (const std::vector<NiNode*>* adjacent = WldCityGetAdjacentRootsAt(At(x), At(y), -At(z))) {
        for (NiNode* root : *adjacent) {
            if (root != nullptr) {
                light->AddAffectedNode(root);
            }
        }
    }
}

// The fixtures node decides the result: without one nothing is refreshed and 0 is returned, even
// if a room or tile exists at the point. Otherwise the fixtures node is updated first and then the
// effect state of the nodes it lights.
int RefreshIndoorLightsAt(float x, float y, float z) {
    if (WorldKind() == kDungeonWorld) {
        NiNode* fixtures = WldDungeonGetFixturesNodeAt(x, y, z);
        if (fixtures == nullptr) {
            return 0;
        }
        RefreshSceneObject(fixtures);
        if (NiNode* room = WldDungeonGetRoomNodeAt(x, y, z)) {
            room->RefreshEffectState();
        }
        return 1;
    }
    if (WorldKind() == kSkyCityWorld) {
        NiNode* fixtures = WldSkyCityGetFixturesNodeAt(x, y, z);
        if (fixtures == nullptr) {
            return 0;
        }
        RefreshSceneObject(fixtures);
        ForEachViewNode(x, y, z, [](NiNode* node) { node->RefreshEffectState(); });
        return 1;
    }
    if (WorldKind() != kCityWorld) {
        return 0;
    }
    NiNode* fixtures = WldCityGetFixturesNodeAt(x, y, -z);
    if (fixtures == nullptr) {
        return 0;
    }
    RefreshSceneObject(fixtures);
    if (NiNode* tile = WldCityGetTileRootAt(x, y, -z)) {
        tile->RefreshEffectState();
    }
    if (const std::vector<NiNode*>* adjacent = WldCityGetAdjacentRootsAt(x, y, -z)) {
        for (NiNode* root : *adjacent) {
            if (root != nullptr) {
                root->RefreshEffectState();
            }
        }
    }
    return 1;
}

int WldAddZoneLights() {
    const int zone = GetCellZoneSlot(kZoneLightCell, kZoneLightCell);
    const ZoneSlot* slot = GetZoneSlot(zone);
    if (WorldKind() == kNoWorld || WorldKind() == kTerrainWorld || slot == nullptr) {
        return 0;
    }
    for (const ZoneLight& light : GetZoneLights(zone)) {
        // The slot origin is cut to an integer before the offset is added: origin 8192.0 and
        // light.x 100 give 8292.
        const int x = static_cast<int>(slot->originX) + light.x;
        const int y = static_cast<int>(slot->originY) + light.y;
        if (WldAddPointLight(x, y, light.z, light.definition) > 0) {
            WldRefreshLightsAt(At(light.z), At(x), At(y));
        }
    }
    // Tells that the zone slot was found, not that a light was placed: a zone with no lights also
    // gives 1.
    return 1;
}

void ClearCityZoneLights() {
    for (int tile = 0; tile <= kLastCityTile; ++tile) {
        ClearLightsUnder(WldCityGetFixturesNode(tile));
    }
}

void ClearDungeonZoneLights() {
    const cDungeon* dungeon = CurrentDungeon();
    for (int room = 0; dungeon != nullptr && room < kLastIndoorRoom; ++room) {
        ClearLightsUnder(dungeon->GetFixturesNode(room));
    }
}

void ClearSkyCityZoneLights() {
    const cSkyCity* city = CurrentSkyCity();
    // Needs the sky city to be alive, since CurrentSkyCity() gives null after the city is reset
    // and the loop then does not run. It goes through the whole range of room numbers and not just
    // RoomCount().
    for (int room = 0; city != nullptr && room < kLastIndoorRoom; ++room) {
        ClearLightsUnder(city->GetFixturesNode(room));
    }
}
