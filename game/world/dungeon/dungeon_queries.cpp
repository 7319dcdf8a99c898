/*
 * Answers questions about a point by casting a ray down to find its room, then reading the room's
 * record or casting again with that room's own pickers. World x and y are made local by
 * subtracting the dungeon's origin; z is used as it is and grows downward. Queries by room number
 * skip the first cast and go through BuiltRoom, which turns bad numbers and rooms without a node
 * into null. The remaining methods change the scene: water, lights, sky and portals.
 */
#include <cmath>
#include <cstring>

#include "engine/core/light/ni_ambient_light.h"
#include "engine/core/light/ni_directional_light.h"
#include "game/render/lights/world_lights.h"
#include "game/world/dungeon/dungeon_files.h"
#include "game/world/dungeon/dungeon_world.h"
#include "game/world/dungeon/water_plane_alpha.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/water/water_surfaces.h"
#include "util/text/number_text.h"

// The point and room queries of the dungeon and its per-frame operations.

namespace {

// Floor rays start this far above the point, so a floor slightly above it is still found.
constexpr float kFloorProbeLift = 40.0f;
const NiVec3 kDown(0.0f, 0.0f, 1.0f);
const NiVec3 kUp(0.0f, 0.0f, -1.0f);

// The nearest hit of the picker's last cast, or null.
const NiRayPickResult* NearestHit(const MultiRootPicker& picker, std::size_t index = 0) {
    // Null results are not counted, so index 1 means the second real hit. Fewer hits than asked
    // for give null.
    std::size_t seen = 0;
    for (const NiRayPickResult* result : picker.m_kResults) {
        if (result == nullptr) continue;
        if (seen++ == index) return result;
    }
    return nullptr;
}

void LightRoom(NiDynamicEffect* light, NiRoom* room) {
    if (light == nullptr) return;
    // The light is attached first and the room's effect state refreshed afterwards, so that the
    // refresh takes in the new light.
    light->AddAffectedNode(room);
    room->RefreshEffectState();
}

}  // namespace

const DungeonPlacement* cDungeon::BuiltRoom(int room) const {
    // The range is tested before indexing. A room in the lists without a node counts as not built
    // and is treated like one that does not exist.
    if (room < 0 || room >= lists_->roomCount || lists_->rooms[room].room == nullptr) return nullptr;
    return &lists_->rooms[room];
}

int cDungeon::GetRoomAt(float x, float y, float z) {
    roomPicker_.ClearResults();
    if (roomPicker_.Pick(NiVec3(x - originX_, y - originY_, z), kDown) == 0) return -1;
    const NiRayPickResult* hit = NearestHit(roomPicker_);
    if (hit == nullptr || hit->m_spObject == nullptr || hit->m_spObject->GetParent() == nullptr) return -1;
    // The room number is in the name of the hit object's parent, from the twelfth character on:
    // eleven characters followed by "37" give room 37. A shorter name has no number and gives -1.
    const char* name = hit->m_spObject->GetParent()->GetName();
    if (name == nullptr || std::strlen(name) < 12) return -1;
    return ParseInt(name + 11);
}

DungeonPlacement* cDungeon::RoomAt(float x, float y, float z) {
    const int room = GetRoomAt(x, y, z);
    // GetRoomAt's -1 and numbers beyond the list both become null here, so callers need a single
    // check.
    return const_cast<DungeonPlacement*>(BuiltRoom(room));
}

bool cDungeon::IsOutdoorAt(float x, float y, float z) {
    const DungeonPlacement* room = RoomAt(x, y, z);
    return room != nullptr && room->outdoor;
}

NiRoom* cDungeon::GetRoomNodeAt(float x, float y, float z) {
    const DungeonPlacement* room = RoomAt(x, y, z);
    return room != nullptr ? room->room.Get() : nullptr;
}

NiNode* cDungeon::GetFixturesNodeAt(float x, float y, float z) {
    const DungeonPlacement* room = RoomAt(x, y, z);
    return room != nullptr ? room->fixturesNode.Get() : nullptr;
}

NiNode* cDungeon::GetObjectsNodeAt(float x, float y, float z) {
    const DungeonPlacement* room = RoomAt(x, y, z);
    return room != nullptr ? room->objectsNode.Get() : nullptr;
}

const DungeonTemplate* cDungeon::GetTemplateAt(float x, float y, float z) {
    const DungeonPlacement* room = RoomAt(x, y, z);
    return room != nullptr ? &lists_->templates[room->templateIndex] : nullptr;
}

// The member pointer picks which of the room's groups to return. The placement keeps ownership,
// and the result may be null without an error when the room has no such group; a point outside the
// rooms is recorded as an error.
NiCollisionGroup* cDungeon::GroupAt(float x, float y, float z, const char* query,
                                    std::unique_ptr<NiCollisionGroup> DungeonPlacement::*group) {
    const DungeonPlacement* room = RoomAt(x, y, z);
    if (room == nullptr) {
        AddDungeonError(*lists_, "%s - No room found at (%8.3f, %8.3f, %8.3f)", query, x, y, z);
        return nullptr;
    }
    return (room->*group).get();
}

NiCollisionGroup* cDungeon::GetCollisionGroup(float x, float y, float z) {
    return GroupAt(x, y, z, "GetCollisionGroup", &DungeonPlacement::collisionGroup);
}

NiCollisionGroup* cDungeon::GetCameraCollisionGroup(float x, float y, float z) {
    return GroupAt(x, y, z, "GetCameraCollisionGroup", &DungeonPlacement::cameraCollisionGroup);
}

float cDungeon::GetLiquidAt(float x, float y, float z, int* kind) {
    const DungeonPlacement* room = RoomAt(x, y, z);
    // The kind is left untouched without a room, so the caller has to set it beforehand.
    if (room == nullptr) return 0.0f;
    if (kind != nullptr) *kind = room->liquid;
    return room->waterLevel;
}

float cDungeon::GetFloorDistance(float x, float y, float z, int* inWater) {
    *inWater = 0;
    const DungeonPlacement* room = RoomAt(x, y, z);
    // 0 is also returned when the ray hits nothing, so it does not prove that the point stands on
    // a floor.
    if (room == nullptr || room->floorPicker == nullptr) return 0.0f;
    MultiRootPicker& picker = *room->floorPicker;
    picker.ClearResults();
    // For a point at z 100 the ray starts at 60. A floor at 110 is hit at distance 50, and taking
    // off the lift gives 10; a floor at 95 gives -5.
    if (picker.Pick(NiVec3(x - originX_, y - originY_, z - kFloorProbeLift), kDown) == 0) return 0.0f;
    const NiRayPickResult* first = NearestHit(picker);
    if (first == nullptr) return 0.0f;
    const float f = first->m_fDistance;
    if (!HasStringExtraDataContaining(first->m_spObject, "water")) return f - kFloorProbeLift;
    const NiRayPickResult* second = NearestHit(picker, 1);
    // Water counts as the surface when nothing lies below it or the next hit is more than 40
    // deeper. With water at 50 and the bottom at 70 the water is shallow, and the distance to the
    // bottom, 30, is returned.
    if (second == nullptr || f + kFloorProbeLift < second->m_fDistance) {
        *inWater = 1;
        return f;
    }
    return second->m_fDistance - kFloorProbeLift;
}

float cDungeon::GetCeilingDistance(float x, float y, float z) {
    const DungeonPlacement* room = RoomAt(x, y, z);
    if (room == nullptr || room->collideePicker == nullptr) return 0.0f;
    MultiRootPicker& picker = *room->collideePicker;
    picker.ClearResults();
    // Cast from the point itself, without a lift. A result of 0 stands for no room, no picker or
    // no hit.
    if (picker.Pick(NiVec3(x - originX_, y - originY_, z), kUp) == 0) return 0.0f;
    const NiRayPickResult* hit = NearestHit(picker);
    return hit != nullptr ? hit->m_fDistance : 0.0f;
}

NiVec3 cDungeon::GetFloorNormal(float x, float y, float z) {
    const DungeonPlacement* room = RoomAt(x, y, z);
    // Outside the rooms the result is (0, 0, 1), which differs from the upward normal given when a
    // room has no picker or the ray misses.
    if (room == nullptr) return NiVec3(0.0f, 0.0f, 1.0f);
    if (room->collideePicker == nullptr) return NiVec3(0.0f, 0.0f, -1.0f);
    MultiRootPicker& picker = *room->collideePicker;
    // GetCeilingDistance uses the same picker, so the setting is put back right after the cast.
    const bool wantedNormal = picker.m_bWantNormal;
    picker.m_bWantNormal = true;
    picker.ClearResults();
    picker.Pick(NiVec3(x - originX_, y - originY_, z), kDown);
    picker.m_bWantNormal = wantedNormal;
    const NiRayPickResult* hit = NearestHit(picker);
    return hit != nullptr ? hit->m_kNormal : NiVec3(0.0f, 0.0f, -1.0f);
}

void cDungeon::UpdateWaterPlaneAlpha(float x, float y, float z) {
    const DungeonPlacement* room = RoomAt(x, y, z);
    if (room == nullptr) return;
    for (std::int16_t w : room->waterPlanes) {
        // Free slots hold -1 and are passed over here.
        if (w < 0 || w >= lists_->waterPlaneCount) continue;
        const DungeonWaterPlane& plane = lists_->waterPlanes[w];
        // Lava surfaces keep the alpha they have.
        if (plane.surface != nullptr && plane.kind != kPlaneLava) SetWaterPlaneAlpha(plane.surface);
    }
}

NiRoom* cDungeon::GetRoomNode(int room) const {
    const DungeonPlacement* placement = BuiltRoom(room);
    return placement != nullptr ? placement->room.Get() : nullptr;
}

NiNode* cDungeon::GetFixturesNode(int room) const {
    const DungeonPlacement* placement = BuiltRoom(room);
    return placement != nullptr ? placement->fixturesNode.Get() : nullptr;
}

NiNode* cDungeon::GetObjectsNode(int room) const {
    const DungeonPlacement* placement = BuiltRoom(room);
    return placement != nullptr ? placement->objectsNode.Get() : nullptr;
}

NiNode* cDungeon::GetFrameNode(int room) const {
    const DungeonPlacement* placement = BuiltRoom(room);
    return placement != nullptr ? placement->frameNode : nullptr;
}

const std::int16_t* cDungeon::GetNearRooms(int room) const {
    const DungeonPlacement* placement = BuiltRoom(room);
    return placement != nullptr ? placement->nearRooms.data() : nullptr;
}

float cDungeon::GetWaterPlaneDepth(int room) const {
    const DungeonPlacement* placement = BuiltRoom(room);
    if (placement == nullptr) return 0.0f;
    // Slot 0 alone decides, even when the room has more planes. The sign is turned, so a node at z
    // -120 gives 120.
    const int w = placement->waterPlanes[0];
    if (w < 0 || w >= lists_->waterPlaneCount || lists_->waterPlanes[w].node == nullptr) return 0.0f;
    return -lists_->waterPlanes[w].node->m_worldTranslate.z;
}

void cDungeon::ShowRoomWater(int room) {
    // Hides the planes of all rooms first; a number without a built room then leaves them all
    // hidden.
    for (int w = 0; w < lists_->waterPlaneCount; ++w) {
        if (lists_->waterPlanes[w].node != nullptr) lists_->waterPlanes[w].node->SetAppCulled(true);
    }
    const DungeonPlacement* placement = BuiltRoom(room);
    if (placement == nullptr) return;
    NiNode* waterParent = placement->waterRoot->GetParent()->GetParent();
    for (std::int16_t w : placement->waterPlanes) {
        if (w < 0 || w >= lists_->waterPlaneCount) continue;
        DungeonWaterPlane& plane = lists_->waterPlanes[w];
        plane.node->SetAppCulled(false);
        const float height = GetWaterPlaneDepth(room);
        SetWaterSurfaceHeight(plane.surfaceHandle, height);
        NiXform inverse;
        // The inverse of the room's placement goes on the water's parent, to undo that placement
        // for what hangs below it.
        placement->placementNode->GetWorldTransform().Invert(inverse);
        // A mirrored placement has a negative scale; only its size is kept, so -0.5 becomes 0.5.
        inverse.m_fScale = std::fabs(inverse.m_fScale);
        waterParent->SetLocalTransform(inverse);
        placement->waterRoot->AddChild(plane.node);
        // Comes after the new transform and the new child, so the refresh covers both.
        RefreshSceneObject(waterParent);
    }
}

void cDungeon::ApplyRoomLights() {
    WorldLights& lights = GetWorldLights();
    for (int d = 0; d < lists_->roomCount; ++d) {
        NiRoom* room = lists_->rooms[d].room;
        // Rooms not built yet are passed over, so they get no lights from this call.
        if (room == nullptr) continue;
        if (lists_->rooms[d].outdoor) {
            LightRoom(lights.sun, room);
            LightRoom(lights.outdoorAmbient, room);
        } else {
            LightRoom(lights.interiorAmbient, room);
        }
    }
}

void cDungeon::UpdateSkyNif(float x, float y, float z, float dt) {
    if (skyNif_ == nullptr) return;
    // Moves the sky to the given point on each call. Its clock adds up dt and stands still while
    // there is no sky.
    skyNif_->SetTranslation(x, y, z);
    skyTime_ += dt;
    skyNif_->RunUpdate(skyTime_, true);
}

int cDungeon::FindPortal(int fromRoom, int toRoom) const {
    if (fromRoom < 0 || toRoom < 0 || fromRoom >= lists_->roomCount || lists_->portalCount == 0) return -1;
    for (int p = 0; p < lists_->portalCount; ++p) {
        // Direction counts: a portal from 3 to 5 does not answer a search from 5 to 3. The first
        // match in file order is returned.
        if (lists_->portals[p].fromRoom == fromRoom && lists_->portals[p].toRoom == toRoom) return p;
    }
    return -1;
}

int cDungeon::SetPortalOpen(int fromRoom, int toRoom, bool open, bool force) {
    const int p = FindPortal(fromRoom, toRoom);
    if (p < 0) return -1;
    DungeonPortal& portal = lists_->portals[p];
    // Portals that are not doors change only with force. -1 means nothing was changed.
    if (portal.portal == nullptr || (!portal.door && !force)) return -1;
    portal.portal->SetActive(open);
    // Reports the state read back from the portal. The opposite direction is a portal of its own
    // and needs its own call.
    return portal.portal->GetActive() ? 1 : 0;
}
