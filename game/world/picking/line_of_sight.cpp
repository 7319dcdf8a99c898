/*
 * Decides whether objects can see each other by casting a line between eye points, after rules
 * that settle the answer without a cast. The player's test runs from cheap state checks over the
 * water rules to the line itself. Where a figure needed for the line is missing, the answer is
 * visible rather than hidden.
 */
#include "game/world/picking/line_of_sight.h"

#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/picking/world_picks.h"
#include "game/world/water/water_queries.h"
#include "game/world/zones/region_zones.h"

namespace {

constexpr float kDefaultEyeHeight = 64.0f;
constexpr float kModelEyeHeight = 32.0f;
constexpr std::uint32_t kHousingZoneUnit = 1000000;
constexpr std::uint32_t kFirstHouseZone = 700;
constexpr std::uint32_t kLastHouseZone = 799;

// A plate height of 100 puts the eye at 80.
float EyeHeight(const GameObject& object) {
    return object.plateHeight != 0 ? static_cast<float>(object.plateHeight) * 4.0f / 5.0f : kDefaultEyeHeight;
}

// Either sign is enough: the motion record's flag or a nonzero submersion.
bool PlayerUnderWater() {
    const PlayerMotion* motion = Session().records.motion;
    return (motion != nullptr && motion->underWater != 0) || GetPlayerSubmersion() != 0;
}

// From the player's figure to a point; true without a player figure.
bool PlayerSees(float x, float y, float z) {
    const PlayerState* state = Session().records.state;
    const GameObject& own = GetGameObject(state != nullptr ? state->ownObjectId : 0);
    if (own.figureId == 0) return true;
    return LineOfSightClear(NiVec3(own.x, own.y, own.z + EyeHeight(own)), NiVec3(x, y, z), 0.0f);
}

// The zone is the part of the id above the last six digits: 712000045 gives 712, which is inside
// 700 to 799.
bool IsHouse(const GameObject& object) {
    const std::uint32_t zone = object.housingId / kHousingZoneUnit;
    return zone >= kFirstHouseZone && zone <= kLastHouseZone;
}

}  // namespace

bool HasLineOfSight(int a, int b) {
    const GameObject& first = GetGameObject(a);
    const GameObject& second = GetGameObject(b);
    if (first.figureId == 0 || second.figureId == 0) return true;
    return LineOfSightClear(NiVec3(first.x, first.y, first.z + EyeHeight(first)),
                            NiVec3(second.x, second.y, second.z + EyeHeight(second)), 0.0f);
}

bool HasLineOfSightTo(int object) {
    const PlayerState* state = Session().records.state;
    // Comes before the state checks, so the player's own object passes even when hidden or
    // untargetable.
    if (state != nullptr && object == state->ownObjectId) return true;
    const GameObject& target = GetGameObject(object);
    if (target.displayState == -1 || target.hiddenState == 1 || target.untargetable != 0) return false;
    // In this region a player who is neither swimming nor submerged is out of sight for a player
    // under water.
    if (IsMarchfallRegion() && target.kind == kPlayerFigureKind && target.swimming == 0 && !IsSubmerged(object) &&
        Session().records.motion != nullptr && Session().records.motion->underWater != 0)
        return false;
    if (target.kind == kCreatureKind && target.underwaterOnly != 0 && !PlayerUnderWater()) return false;
    if (target.kind != kGroundObjectKind) {
        if (target.figureId == 0) return true;
        return PlayerSees(target.x, target.y, target.z + EyeHeight(target));
    }
    // A ground object that is not a house and has no model gives nothing to aim at, so it counts
    // as visible.
    if (!IsHouse(target) && target.modelHandle == 0) return true;
    return PlayerSees(target.x, target.y, target.z + kModelEyeHeight);
}
