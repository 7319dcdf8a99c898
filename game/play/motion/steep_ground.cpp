/*
 * Lowers a requested speed where the player stands on bare terrain that is too steep, judged from
 * the session's state and motion records. The speed passes through unchanged unless the region,
 * the player's situation and the ground normal together call for a limit. Each call also writes
 * the steep flag, so the flag tells about the latest call.
 */
#include "game/play/motion/steep_ground.h"

#include <cmath>

#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/terrain/floor_heights.h"
#include "game/world/terrain/terrain_heights.h"
#include "game/world/water/water_queries.h"
#include "game/world/zones/region_zones.h"
#include "game/world/zones/zone_coordinates.h"

namespace {

constexpr float kHighestAboveTerrain = 200.0f;
constexpr float kWalkableNormal = 0.7f;
constexpr int kFullSlowdownSlope = 20;
constexpr std::int16_t kLowPosture = 1;
constexpr std::int16_t kClimbingPosture = 7;

// The player stands on bare, too-steep terrain: not on or near a structure,
// not low or climbing, close above the terrain, neither flying nor in water.
bool OnSteepTerrain(const PlayerState& state, const PlayerMotion& motion) {
    // Without an active own object the player never counts as standing on steep terrain.
    if (!IsGameObjectActive(state.ownObjectId)) return false;
    const GameObject& object = GetGameObject(state.ownObjectId);
    return object.onGround == 0 && object.nearGround == 0 && object.posture != kLowPosture &&
           object.posture != kClimbingPosture &&
           motion.z - GetTerrainHeight(motion.x, motion.y) <= kHighestAboveTerrain &&
           state.movementMode != kModeFlying && motion.underWater == 0 && !IsSubmerged(state.ownObjectId) &&
           !IsPlayerAtWaterSurface() && WldIsTooSteep(motion.x, motion.y);
}

}  // namespace

int LimitSpeedOnSteepSlope(int speed, int heading) {
    const PlayerState* state = Session().records.state;
    const PlayerMotion* motion = Session().records.motion;
    if (state == nullptr || motion == nullptr || !IsMarchfallRegion() || !OnSteepTerrain(*state, *motion)) {
        Session().controlTimers.steep = 0;
        return speed;
    }
    float upX = 0.0f;
    float upY = 0.0f;
    float upZ = 0.0f;
    const int slope = WldGetGroundSlope(motion->x, motion->y, static_cast<float>(heading), &upX, &upY, &upZ);
    // Raised before the normal is looked at, so the flag can be 1 while the speed is kept.
    Session().controlTimers.steep = 1;
    // The up normal's height part: near 1 on gentle ground.
    if (std::fabs(upZ) > kWalkableNormal) return speed;
    if (slope <= 0) return 0;
    // Scales in whole numbers up to full speed at slope 20: speed 200 on slope 5 gives 200 - 15 *
    // 200 / 20 = 50.
    if (slope <= kFullSlowdownSlope) return speed - (kFullSlowdownSlope - slope) * speed / kFullSlowdownSlope;
    return speed;
}
