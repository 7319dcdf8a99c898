/*
 * Creates the horse object under a rider and keeps it in place. Creation looks up the monster, its
 * size and the mount kind in tables, copies scale, realm, heading and position from the rider, and
 * links the two objects by id. Following then finds the rider through that link and copies
 * position and heading each time it is called.
 */
#include "game/play/mounts/rider_horse.h"

#include <algorithm>
#include <cstdint>

#include "game/figures/catalogue/figure_catalogue_tables.h"
#include "game/figures/objects/object_entry.h"
#include "game/figures/templates/monster_models.h"
#include "game/state/player/own_object.h"
#include "game/state/player/player_session.h"
#include "game/state/records/record_accessors.h"
#include "game/state/table/game_object_table.h"

namespace {

constexpr int kHorseLevel = 20;
// Columns of the horse table: the horse's monster and its mount kind.
constexpr int kHorseMonsterColumn = 0;
constexpr int kHorseMountKindColumn = 1;

struct Point {
    float x, y, z;
};

// Where the rider stands: the local player's motion record, else its object.
Point RiderPoint(int rider) {
    const PlayerMotion* motion = Session().records.motion;
    if (motion != nullptr && IsPlayersOwnObject(rider)) return {motion->x, motion->y, motion->z};
    const GameObject& o = GetGameObject(rider);
    return {o.x, o.y, o.z};
}

}  // namespace

int CreateRiderHorse(int rider, int kind, int a, int b, int c, int d) {
    GameObject& owner = GetGameObject(rider);
    // An old horse goes first, so the rider is linked to one at most; if creation then fails, the
    // rider is left with none.
    if (owner.horseId != 0) {
        RemoveGameObject(static_cast<std::int32_t>(owner.horseId));
        owner.horseId = 0;
    }
    const int horse = CreateGameObject(kCreatureKind);
    if (horse == 0) {
        return 0;
    }
    GameObject& h = GetGameObject(horse);
    const int monster = GetHorseMapValue(kHorseMonsterColumn, kind);
    h.monsterId = monster;
    h.scalePercent = owner.scalePercent;
    h.nifModel = GetMonsterNif(monster, false);
    // Monster size 120, owner scale 110 and rider model scale 90 give 120 * 110 / 100 = 132, then
    // 90 * 132 / 100 = 118, and a radius of 118 / 3 = 39.
    const int monsterSize = GetMonsterRecord(monster).column[MonsterRecord::kSizeColumn];
    const int riderScale = GetMonsterModelScale(owner.monsterId, false);
    // Table values are any 32-bit number: the product is formed wide and kept
    // within the size field.
    const std::int64_t size = std::int64_t{riderScale} * (std::int64_t{owner.scalePercent} * monsterSize / 100) / 100;
    h.size = static_cast<std::uint16_t>(std::clamp<std::int64_t>(size, 0, UINT16_MAX));
    h.radius = static_cast<std::uint16_t>(h.size / 3);
    h.mountKind = static_cast<std::int16_t>(GetHorseMapValue(kHorseMountKindColumn, kind));
    h.noPlate = 1;
    h.mountModel = static_cast<std::uint32_t>(kind);
    h.figureTextureA = static_cast<std::uint32_t>(a);
    h.figureTextureB = static_cast<std::uint32_t>(b);
    h.mountAppearanceA = c;
    h.mountAppearanceB = d;
    h.level = kHorseLevel;
    h.realm = owner.realm;
    h.health = 100;
    h.groundClamped = 1;
    const Point at = RiderPoint(rider);
    h.x = at.x;
    h.y = at.y;
    h.z = at.z;
    h.heading = owner.heading;
    h.ownerRiderId = static_cast<std::uint32_t>(rider);
    SetGameObjectName(horse, kObjectName, "horse");
    owner.horseId = static_cast<std::uint32_t>(horse);
    // Comes last, once the horse's fields and the links on both sides are filled in.
    GameObjectEnterWorld(horse);
    return horse;
}

void HorseFollowsRider(int horse) {
    GameObject& h = GetGameObject(horse);
    const auto riderId = static_cast<std::int32_t>(h.ownerRiderId);
    const GameObject& rider = GetGameObject(riderId);
    // A horse whose rider is gone or has no figure keeps its last position and heading.
    if (h.inUse == 0 || rider.inUse == 0 || rider.figureId == 0) return;
    const Point at = RiderPoint(riderId);
    h.x = at.x;
    h.y = at.y;
    h.z = at.z;
    // The heading comes from the rider's object even when the position came from the motion
    // record; while the rider is being smoothed, the smoothed heading replaces the raw one.
    h.heading = static_cast<std::int16_t>(rider.smoothing != 0 ? rider.smoothHeading : rider.heading);
}
