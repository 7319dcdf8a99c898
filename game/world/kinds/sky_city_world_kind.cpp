/*
 * Builds, queries and tears down the sky-city world, held in one static SkyCityWorld. Creation
 * sets the kind and origin, hangs fresh nodes under the scene root, loads the city into the
 * innermost one, then prepares and shows the tree. Queries take game points and flip z before
 * asking the city, which works with z down. Destruction clears lights while the city still exists,
 * then frees the city and detaches the nodes.
 */
#include "game/world/kinds/sky_city_world_kind.h"

#include <algorithm>
#include <memory>

#include "game/render/setup/frame_render.h"
#include "game/world/collision/collision_groups.h"
#include "game/world/fixtures/fixture_slots.h"
#include "game/world/kinds/indoor_jump_points.h"
#include "game/world/kinds/indoor_lights.h"
#include "game/world/kinds/indoor_worlds.h"
#include "game/world/log_hooks.h"
#include "game/world/scene/node_names.h"
#include "game/world/scene/node_walkers.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/skycity/sky_city.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_set.h"

namespace {

// Smallest height above the asked point from which the floor probe starts.
constexpr float kFloorMargin = 64.0f;
// Sideways step, in both x and y, of the second floor probe.
constexpr float kSecondTry = 4.0f;

// CurrentSkyCity() gives null both when this object is absent and when its city has already been
// reset during destruction.
struct SkyCityWorld {
    std::unique_ptr<cSkyCity> city;
    ObjectRef<NiNode> sky;  // "DungeonSky"
    ObjectRef<NiNode> worldNode;
    ObjectRef<NiNode> root;
};

std::unique_ptr<SkyCityWorld>& World() {
    static std::unique_ptr<SkyCityWorld> world;
    return world;
}

// The parent's reference keeps the new node alive, so the returned raw pointer holds only while
// the node stays attached or the caller takes a reference.
NiNode* AttachNewNode(NiNode* parent, const char* name = nullptr) {
    auto* node = new NiNode();
    if (name != nullptr) {
        node->SetName(name);
    }
    parent->AddChild(node);
    return node;
}

// Scene coordinates of a game point.
int RoomAtScene(float x, float y, float z) {
    return CurrentSkyCity() != nullptr ? CurrentSkyCity()->GetRoomAt(x, y, -z) : -1;
}

}  // namespace

cSkyCity* CurrentSkyCity() { return World() ? World()->city.get() : nullptr; }

void WldCreateSkyCityWorld(const char* zonePath, ZoneSet*, bool load) {
    // Set before ShowIndoorWorld, because WldAddZoneLights places nothing while the kind is
    // kNoWorld.
    WorldKind() = kSkyCityWorld;
    const ServerRegionOffset& offset = Zones().serverOffset;
    WorldOrigin& origin = CurrentWorldOrigin();
    IndoorWorldOrigin(offset.x, offset.y, &origin.x, &origin.y);
    World() = std::make_unique<SkyCityWorld>();
    SkyCityWorld& world = *World();
    // The scene root is reused when there is one, and destroying the sky city leaves it in place.
    if (Rendering().scene == nullptr) {
        Rendering().scene = new NiNode();
    }
    world.sky = AttachNewNode(Rendering().scene, "DungeonSky");
    gspSky = AttachNewNode(world.sky);
    gspWorld = AttachNewNode(Rendering().scene);
    gspObjects = AttachNewNode(Rendering().scene);
    gspGlobalEffectRoot = AttachNewNode(gspObjects);
    world.worldNode = AttachNewNode(gspWorld);
    world.root = AttachNewNode(world.worldNode);

    world.city = std::make_unique<cSkyCity>();
    // A failed load is only logged: the city object stays and the rest of the creation still runs.
    // With load false the city is left unloaded.
    if (load && world.city->Load(zonePath, world.root, origin.x, origin.y) != kSkyCityLoaded) {
        WorldDebugLog("Failed to Load SkyCity: %s\n", world.city->ErrorText().c_str());
    }
    if (!world.city->NoSky() && world.city->SkyNif() != nullptr) {
        world.sky->AddChild(world.city->SkyNif());
    }
    // Runs after the load so that its walks reach the loaded models. The jump-point root is added
    // before ShowIndoorWorld, whose update then includes it.
    PrepareIndoorWorldTree(world.worldNode, 0);
    CreateIndoorJumpPointRoot(world.worldNode);
    ShowIndoorWorld(world.worldNode);
}

void WldDestroySkyCityWorld() {
    if (Rendering().scene != nullptr) {
        // WldSkyCityUpdateSky may have left the camera on a shell room of the city, so it is put
        // back on the scene root before the city goes.
        SetCameraScene(Rendering().scene);
    }
    if (World()) {
        SkyCityWorld& world = *World();
        // Has to come before city.reset(), since it finds the fixtures nodes through
        // CurrentSkyCity().
        ClearSkyCityZoneLights();
        ForgetLentCollisionGroups();
        world.city.reset();
        ReleaseIndoorJumpPointRoot();
        DetachFromParent(world.root);
        DetachFromParent(world.worldNode);
        // The effect root may by now hang under a room's "Objects" node, so each root is detached
        // from whatever parent it has before the global reference is dropped.
        for (ObjectRef<NiNode>* root : {&gspGlobalEffectRoot, &gspObjects, &gspWorld, &gspSky}) {
            DetachFromParent(*root);
            *root = nullptr;
        }
        DetachFromParent(world.sky);
        World().reset();
        if (Rendering().scene != nullptr) {
            RefreshSceneObject(Rendering().scene);
        }
    }
    // The kind is cleared only while it is still the sky city, so another kind's value is kept.
    if (WorldKind() == kSkyCityWorld) {
        WorldKind() = kNoWorld;
    }
}

int WldSkyCityGetRoomAt(float x, float y, float z) { return RoomAtScene(x, y, z); }

int WldSkyCityGetFloorDistance(float x, float y, float z, float zTop, float* height) {
    cSkyCity* city = CurrentSkyCity();
    if (city == nullptr) {
        return 0;
    }
    // The probe starts s units above z, and s is taken off the result again. With z = 100 and zTop
    // = 300, s is 200 and the probe starts at scene z -300; a distance of 250 gives height 50. A
    // distance of 150 gives -50, a floor above z. With zTop = 120 the margin makes s 64.
    const float s = std::max(zTop - z, kFloorMargin);
    bool water = false;
    float d = city->GetFloorDistance(x, y, -z - s, &water);
    // A distance of 0 means no floor was found. After two misses the function returns 0 and leaves
    // *height untouched.
    if (d == 0.0f) {
        d = city->GetFloorDistance(x + kSecondTry, y + kSecondTry, -z - s, &water);
    }
    if (d == 0.0f) {
        return 0;
    }
    *height = d - s;
    return water ? 2 : 1;
}

NiCollisionGroup* WldSkyCityGetFirstCollisionGroupAt(float x, float y, float z) {
    return CurrentSkyCity() != nullptr ? CurrentSkyCity()->GetFirstCollisionGroup(RoomAtScene(x, y, z)) : nullptr;
}

NiCollisionGroup* WldSkyCityGetSecondCollisionGroupAt(float x, float y, float z) {
    return CurrentSkyCity() != nullptr ? CurrentSkyCity()->GetSecondCollisionGroup(RoomAtScene(x, y, z)) : nullptr;
}

NiNode* WldSkyCityGetObjectNodeAt(float x, float y, float z) {
    NiNode* node = CurrentSkyCity() != nullptr ? CurrentSkyCity()->GetObjectsNode(RoomAtScene(x, y, z)) : nullptr;
    return node != nullptr ? node : gspObjects.Get();
}

NiNode* WldSkyCityGetFixturesNodeAt(float x, float y, float z) {
    return CurrentSkyCity() != nullptr ? CurrentSkyCity()->GetFixturesNode(RoomAtScene(x, y, z)) : nullptr;
}

NiNode* WldSkyCityGetPlacementNode(int room) {
    return CurrentSkyCity() != nullptr ? CurrentSkyCity()->GetPlacementNode(room) : nullptr;
}

const std::int16_t* WldSkyCityGetViewList(int room) {
    return CurrentSkyCity() != nullptr ? CurrentSkyCity()->GetViewList(room) : nullptr;
}

NiRoom* WldSkyCityGetShellRoomAt(float x, float y, float z) {
    return CurrentSkyCity() != nullptr ? CurrentSkyCity()->GetShellRoomAt(x, y, -z) : nullptr;
}

int WldSkyCityCollectDoors(int zone, std::vector<DoorNodeInfo>& infos, int room, int kindFilter) {
    cSkyCity* city = CurrentSkyCity();
    if (city == nullptr) {
        return 0;
    }
    // Room -1 spans 0 to RoomCount() - 1, so 12 rooms give 0 to 11, and a city without rooms gives
    // an empty loop. Another number visits just that room.
    const int first = room == -1 ? 0 : room;
    const int last = room == -1 ? city->RoomCount() - 1 : room;
    int count = 0;
    for (int r = first; r <= last; ++r) {
        count += CollectDoorNodes(city->GetRoomNode(r), r, zone, infos, kindFilter);
    }
    return count;
}

void WldSkyCityUpdateSky(float x, float y, float z, float dt) {
    cSkyCity* city = CurrentSkyCity();
    if (city == nullptr) {
        return;
    }
    NiRoom* shell = city->GetShellRoomAt(x, y, -z);
    if (gspSky != nullptr) {
        // The sky model is moved to the world position of gspSky and not to the point passed in,
        // which only selects the shell room.
        const NiVec3& at = gspSky->m_worldTranslate;
        city->UpdateSkyNif(at.x, at.y, at.z, dt);
    }
    // Outside the shell rooms the camera keeps the scene it had.
    if (shell != nullptr) {
        SetCameraScene(shell);
    }
}

bool WldSkyCityAttachEffectRoot(int room) {
    cSkyCity* city = CurrentSkyCity();
    return AttachEffectRootTo(city != nullptr ? city->GetObjectsNode(room) : nullptr);
}
