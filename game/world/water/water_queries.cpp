/*
 * Answers where an object or the local player stands against water and ground, and how high a
 * figure is drawn. Heights are compared afresh at each call; nothing is stored. Objects are read
 * from the object table by id, while the player's position comes from the session's motion record
 * and only the water-structure flag from the player's table entry.
 */
#include "game/world/water/water_queries.h"

#include <cmath>

#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/terrain/floor_heights.h"
#include "game/world/zones/zone_cell_queries.h"
#include "game/world/zones/zone_set.h"

namespace {

// Splits the depth into two bands that meet without overlap: with the water at 100, z up to 64 is
// submerged, above 64 up to 100 is at the surface.
constexpr float kWadingDepth = 36.0f;
constexpr float kOnGroundTolerance = 30.0f;
constexpr float kLowPostureLift = 22.0f;

const PlayerState* State() { return Session().records.state; }

const GameObject* PlayerObject() {
    const PlayerState* state = State();
    if (state == nullptr || state->ownObjectId <= 0) return nullptr;
    const GameObject& object = GetGameObject(state->ownObjectId);
    return object.inUse ? &object : nullptr;
}

}  // namespace

bool IsSubmerged(std::int32_t id) {
    const GameObject& object = GetGameObject(id);
    if (object.onWaterStructure) return true;
    return object.z <= GetWaterHeight(object.x, object.y, object.z) - kWadingDepth;
}

bool IsAtWaterSurface(std::int32_t id) {
    const GameObject& object = GetGameObject(id);
    if (object.onWaterStructure) return false;
    const float water = GetWaterHeight(object.x, object.y, object.z);
    return object.z > water - kWadingDepth && object.z <= water;
}

int GetPlayerSubmersion() {
    const GameObject* object = PlayerObject();
    if (object != nullptr && object->onWaterStructure) return 1;
    const PlayerMotion* motion = Session().records.motion;
    if (motion == nullptr) return 0;
    bool lava = false;
    const float water = GetWaterHeightAndLava(motion->x, motion->y, motion->z, &lava);
    if (motion->z > water - kWadingDepth) return 0;
    return lava ? 2 : 1;
}

bool IsPlayerAtWaterSurface() {
    const GameObject* object = PlayerObject();
    if (object != nullptr && object->onWaterStructure) return true;
    const PlayerMotion* motion = Session().records.motion;
    if (motion == nullptr) return false;
    const float water = GetWaterHeight(motion->x, motion->y, motion->z);
    return motion->z > water - kWadingDepth && motion->z <= water;
}

bool IsObjectOnGround(std::int32_t id) {
    // Other zone types answer before the object is read.
    if (!IsOutdoorZoneType(WldGetCurrentZoneType())) return true;
    const GameObject& object = GetGameObject(id);
    return std::fabs(object.z - GetTerrainHeight(object.x, object.y)) <= kOnGroundTolerance;
}

float GetFigureHeightOffset(std::int32_t id) {
    const GameObject& object = GetGameObject(id);
    const PlayerState* state = State();
    const PlayerMotion* motion = Session().records.motion;
    // Only the player's own swimming figure with underWater at 0 follows the camera: no hover and
    // a pitch of 60 give 40 - 30 = 10, a pitch of -20 gives 50. It returns first, so the posture
    // lift is not added.
    if (state != nullptr && id == state->ownObjectId && state->movementMode == kModeSwimming && motion != nullptr &&
        motion->underWater == 0)
        return object.hoverHeight + 40.0f - static_cast<float>(state->cameraPitch) * 0.5f;
    if (!object.swimming && ((object.kind == kPlayerFigureKind && object.posture == 1) ||
                             (object.kind == kCreatureKind && object.currentAnimKind == 1)))
        return object.hoverHeight + kLowPostureLift;
    return object.hoverHeight;
}
