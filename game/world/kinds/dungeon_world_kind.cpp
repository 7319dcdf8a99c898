/*
 * Holds the one dungeon and the scene nodes it hangs in, and turns game points into the dungeon's
 * frame for queries about rooms, floors, ceilings and water. WldCreateDungeonWorld builds the node
 * tree, loads the dungeon into it and prepares the result for display; WldDestroyDungeonWorld
 * takes it apart again. As the player moves, WldDungeonUpdateSky rehangs the sky and picks the
 * room the camera shows, and WldDungeonAttachEffectRoot moves the effects along. Nodes and the
 * global scene roots are the shared state.
 */
#include "game/world/kinds/dungeon_world_kind.h"

#include <algorithm>
#include <memory>

#include "engine/core/portal/ni_room.h"
#include "game/render/setup/frame_render.h"
#include "game/world/collision/collision_groups.h"
#include "game/world/dungeon/dungeon_records.h"
#include "game/world/dungeon/dungeon_world.h"
#include "game/world/kinds/indoor_jump_points.h"
#include "game/world/kinds/indoor_lights.h"
#include "game/world/kinds/indoor_worlds.h"
#include "game/world/log_hooks.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_cell_queries.h"
#include "game/world/zones/zone_set.h"

namespace {

constexpr int kDoorIdModulus = 1000000;

// skyHolder hangs under the scene at first and later moves from room to room. worldNode sits under
// gspWorld and worldRoot under worldNode, and the dungeon loads into worldRoot.
struct DungeonWorldNodes {
    std::unique_ptr<cDungeon> dungeon;
    ObjectRef<NiNode> skyHolder;
    ObjectRef<NiNode> worldNode;
    ObjectRef<NiNode> worldRoot;
};

// This object outlives every dungeon, so WldDestroyDungeonWorld has to empty its members one by
// one.
DungeonWorldNodes& Nodes() {
    static DungeonWorldNodes nodes;
    return nodes;
}

// The parent must not be null. A null name leaves the node unnamed.
NiNode* AttachNamedNode(NiNode* parent, const char* name) {
    auto* node = new NiNode;
    if (name != nullptr) node->SetName(name);
    parent->AddChild(node);
    return node;
}

// Asks the node for its present parent instead of assuming the one from creation, since the sky
// holder and the effect root are moved between rooms. An empty reference is accepted.
void Detach(ObjectRef<NiNode>& node) {
    if (node != nullptr && node->GetParent() != nullptr) node->GetParent()->RemoveChild(node);
    node = nullptr;
}

// The node becomes the parent's child 0; the former child 0 follows it.
void AttachFirst(NiNode* parent, NiAVObject* node) {
    // The reference keeps the former child alive between its removal and its return. Removal
    // leaves slot 0 free, and the true argument lets the new node take the first free slot.
    ObjectRef<NiAVObject> former = parent->RemoveChildAt(0);
    parent->AddChild(node, true);
    if (former != nullptr) parent->AddChild(former);
}

}  // namespace

cDungeon* CurrentDungeon() { return Nodes().dungeon.get(); }

// The origin is worked out before the load because the dungeon takes it as an argument.
void WldCreateDungeonWorld(const char* zonePath, ZoneSet*, bool buildPortals) {
    DungeonWorldNodes& nodes = Nodes();
    WorldKind() = kDungeonWorld;
    const ServerRegionOffset& offset = Zones().serverOffset;
    WorldOrigin& origin = CurrentWorldOrigin();
    IndoorWorldOrigin(offset.x, offset.y, &origin.x, &origin.y);

    if (Rendering().scene == nullptr) Rendering().scene = new NiNode;
    nodes.skyHolder = AttachNamedNode(Rendering().scene, "DungeonSky");
    gspSky = AttachNamedNode(nodes.skyHolder, nullptr);
    gspWorld = AttachNamedNode(Rendering().scene, nullptr);
    gspObjects = AttachNamedNode(Rendering().scene, nullptr);
    gspGlobalEffectRoot = AttachNamedNode(gspObjects, nullptr);
    nodes.worldNode = AttachNamedNode(gspWorld, "dungeon world");
    nodes.worldRoot = AttachNamedNode(nodes.worldNode, "dungeon root");

    nodes.dungeon = std::make_unique<cDungeon>();
    // A failed load is only logged and the building goes on, so CurrentDungeon is not null even
    // then.
    if (!nodes.dungeon->Load(zonePath, nodes.worldRoot, buildPortals, origin.x, origin.y)) {
        WorldDebugLog("Failed to Load Dungeon: %s\n", nodes.dungeon->LastError());
    }
    // A dungeon with its own sky model shows that in place of gspSky. The global reference keeps
    // the detached gspSky alive, and WldDungeonUpdateSky still reads its position.
    if (NiAVObject* sky = nodes.dungeon->SkyNif()) {
        nodes.skyHolder->RemoveChild(gspSky);
        nodes.skyHolder->AddChild(sky);
        nodes.skyHolder->RunUpdate(0.0f, false);
    }
    // Bit 1 stands for material emittance and bit 2 for vertex emittance, so a dungeon with both
    // passes 3.
    const int emittance = (nodes.dungeon->MaterialEmittance() ? 1 : 0) | (nodes.dungeon->VertexEmittance() ? 2 : 0);
    PrepareIndoorWorldTree(nodes.worldNode, emittance);
    CreateIndoorJumpPointRoot(nodes.worldNode);
    ShowIndoorWorld(nodes.worldNode);
}

void WldDestroyDungeonWorld() {
    DungeonWorldNodes& nodes = Nodes();
    // The room the camera showed goes with the dungeon.
    if (Rendering().scene != nullptr) SetCameraScene(Rendering().scene);
    // Lights and lent collision groups are given up while the dungeon still exists.
    ClearDungeonZoneLights();
    ForgetLentCollisionGroups();
    nodes.dungeon.reset();
    ReleaseIndoorJumpPointRoot();
    // Children come before their creation parents: worldRoot before worldNode and gspWorld, gspSky
    // before the sky holder.
    for (ObjectRef<NiNode>* node :
         {&nodes.worldRoot, &nodes.worldNode, &gspGlobalEffectRoot, &gspObjects, &gspWorld, &gspSky, &nodes.skyHolder}) {
        Detach(*node);
    }
    if (Rendering().scene != nullptr) Rendering().scene->RunUpdate(0.0f, false);
    if (WorldKind() == kDungeonWorld) WorldKind() = kNoWorld;
}

int WldDungeonGetRoomAt(float x, float y, float z) {
    cDungeon* dungeon = CurrentDungeon();
    return dungeon != nullptr ? dungeon->GetRoomAt(x, y, -z) : -1;
}

// The kind of liquid is asked for only because the call needs somewhere to put it; it is dropped
// here.
float WldDungeonGetWaterHeight(float x, float y, float z) {
    cDungeon* dungeon = CurrentDungeon();
    int kind = 0;
    return dungeon != nullptr ? dungeon->GetLiquidAt(x, y, -z, &kind) : -1.0f;
}

// The probe starts at least 64 above z. With z 0 and zTop 100 the window is 100, and a distance of
// 130 gives a height of 30. When nothing is found, a second probe 4 units off in x and y is tried,
// which can get past a gap right at the point. If both find nothing, height is left unwritten.
int WldDungeonGetFloorDistance(float x, float y, float z, float zTop, float* height) {
    cDungeon* dungeon = CurrentDungeon();
    if (dungeon == nullptr) return 0;
    const float window = std::max(zTop - z, 64.0f);
    int inWater = 0;
    float distance = dungeon->GetFloorDistance(x, y, -z - window, &inWater);
    if (distance == 0.0f) distance = dungeon->GetFloorDistance(x + 4.0f, y + 4.0f, -z - window, &inWater);
    if (distance == 0.0f) return 0;
    *height = distance - window;
    return inWater != 0 ? 2 : 1;
}

// Starts 64 above zTop: with z 0 and zTop 80, e is 144, and a distance of 10 gives 154. A distance
// of 0 counts as no ceiling, and height is then not written.
bool WldDungeonGetDistanceDown(float x, float y, float z, float zTop, float* height) {
    cDungeon* dungeon = CurrentDungeon();
    if (dungeon == nullptr) return false;
    const float e = zTop - z + 64.0f;
    const float d = dungeon->GetCeilingDistance(x, y, -z - e);
    if (d == 0.0f) return false;
    *height = e + d;
    return true;
}

NiCollisionGroup* WldDungeonGetCollisionGroupAt(float x, float y, float z) {
    cDungeon* dungeon = CurrentDungeon();
    return dungeon != nullptr ? dungeon->GetCollisionGroup(x, y, -z) : nullptr;
}

NiCollisionGroup* WldDungeonGetCameraCollisionGroupAt(float x, float y, float z) {
    cDungeon* dungeon = CurrentDungeon();
    return dungeon != nullptr ? dungeon->GetCameraCollisionGroup(x, y, -z) : nullptr;
}

NiNode* WldDungeonGetFixturesNodeAt(float x, float y, float z) {
    cDungeon* dungeon = CurrentDungeon();
    return dungeon != nullptr ? dungeon->GetFixturesNodeAt(x, y, -z) : nullptr;
}

NiNode* WldDungeonGetRoomNodeAt(float x, float y, float z) {
    cDungeon* dungeon = CurrentDungeon();
    return dungeon != nullptr ? dungeon->GetRoomNodeAt(x, y, -z) : nullptr;
}

NiNode* WldDungeonGetObjectNodeAt(float x, float y, float z) {
    cDungeon* dungeon = CurrentDungeon();
    NiNode* node = dungeon != nullptr ? dungeon->GetObjectsNodeAt(x, y, z) : nullptr;
    return node != nullptr ? node : gspObjects.Get();
}

// The room change in area_update.cpp copies 20 entries from any list that is not null, so a list
// must never be shorter than that.
const std::int16_t* WldDungeonGetNearRooms(int room) {
    cDungeon* dungeon = CurrentDungeon();
    return dungeon != nullptr ? dungeon->GetNearRooms(room) : nullptr;
}

void WldDungeonShowRoomWater(int room) {
    if (cDungeon* dungeon = CurrentDungeon()) dungeon->ShowRoomWater(room);
}

// The result tells only that a dungeon exists, not that any light changed.
bool WldDungeonApplyLights() {
    cDungeon* dungeon = CurrentDungeon();
    if (dungeon == nullptr) return false;
    dungeon->ApplyRoomLights();
    return true;
}

// Door id 7012345 leaves 12345, the portal between rooms 123 and 45. The second room has just two
// digits, so it cannot exceed 99.
void WldDungeonSetDoorState(int doorId, bool open, bool force) {
    cDungeon* dungeon = CurrentDungeon();
    if (dungeon == nullptr) return;
    const int id = doorId % kDoorIdModulus;
    dungeon->SetPortalOpen(id / 100, id % 100, open, force);
}

// Adding up the samples smooths the slope across edges between floor faces. If they sum to zero,
// the zero vector is returned as it is, which avoids a division by zero; the result is still true.
bool WldDungeonGetGroundNormal(float x, float y, float z, NiVec3* normal) {
    cDungeon* dungeon = CurrentDungeon();
    if (dungeon == nullptr) return false;
    NiVec3 sum;
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) sum += dungeon->GetFloorNormal(x + i * 6.0f, y + j * 6.0f, z);
    }
    const float length = sum.Length();
    *normal = length > 0.0f ? sum / length : sum;
    return true;
}

// Room numbers without a node are skipped. Since -1 selects all rooms, a caller must not hand on
// the -1 of WldDungeonGetRoomAt by mistake.
int WldDungeonCollectDoors(int zone, std::vector<DoorNodeInfo>& infos, int room, int kindFilter) {
    cDungeon* dungeon = CurrentDungeon();
    if (dungeon == nullptr) return 0;
    const int first = room == -1 ? 0 : room;
    const int last = room == -1 ? kMaxDungeonRooms - 1 : room;
    int count = 0;
    for (int r = first; r <= last; ++r) {
        if (NiRoom* node = dungeon->GetRoomNode(r)) count += CollectDoorNodes(node, r, zone, infos, kindFilter);
    }
    return count;
}

bool WldDungeonIsOutdoorAt(float x, float y, float z) {
    cDungeon* dungeon = CurrentDungeon();
    return dungeon != nullptr && dungeon->IsOutdoorAt(x, y, -z);
}

// Between rooms the sky holder stays where it last hung.
void WldDungeonUpdateSky(float x, float y, float z, float dt) {
    cDungeon* dungeon = CurrentDungeon();
    if (dungeon == nullptr) return;
    DungeonWorldNodes& nodes = Nodes();
    NiNode* room = WldDungeonGetRoomNodeAt(x, y, z);
    if (room != nullptr && nodes.skyHolder != nullptr) {
        // Taken off every frame, even when the room is unchanged. In an indoor room it is not hung
        // up again, and the reference in Nodes keeps it alive until an outdoor room needs it.
        if (NiNode* parent = nodes.skyHolder->GetParent()) parent->RemoveChild(nodes.skyHolder);
        if (WldDungeonIsOutdoorAt(x, y, z)) {
            if (gspSky != nullptr) {
                const NiVec3& at = gspSky->m_worldTranslate;
                dungeon->UpdateSkyNif(at.x, at.y, at.z, dt);
            }
            AttachFirst(room, nodes.skyHolder);
        }
    }
    SetCameraScene(room);
}

// Without a dungeon, null is passed on just as for a room without the node.
bool WldDungeonAttachEffectRoot(int room) {
    cDungeon* dungeon = CurrentDungeon();
    return AttachEffectRootTo(dungeon != nullptr ? dungeon->GetObjectsNode(room) : nullptr);
}
