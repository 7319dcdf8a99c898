/*
 * Creates a rider's horse as a game object of its own and moves it along with the rider. The two
 * records point at each other through horseId and ownerRiderId; HorseFollowsRider relies on the
 * second to find whom to follow.
 */
#include "game/objects/mounts/rider_horse.h"

#include "game/figures/objects/object_entry.h"
#include "game/objects/player/player_records.h"
#include "game/objects/table/game_object_table.h"

namespace {

constexpr int kHorseLevel = 20;

}  // namespace

int CreateRiderHorse(int rider, int kind, int a, int b, int c, int d) {
    // provisional: the full version also takes the horse's monster, model and size from the horse table and builds its figure
    GameObject& owner = GetGameObject(rider);
    // A rider has one horse at a time, so the old one is removed first. If no new object can be
    // created, the function returns 0 and the rider is left without a horse.
    if (owner.horseId != 0) {
        RemoveGameObject(static_cast<std::int32_t>(owner.horseId));
        owner.horseId = 0;
    }
    const int horse = CreateGameObject(kCreatureKind);
    if (horse == 0) {
        return 0;
    }
    GameObject& h = GetGameObject(horse);
    h.scalePercent = owner.scalePercent;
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
    h.x = owner.x;
    h.y = owner.y;
    h.z = owner.z;
    h.heading = owner.heading;
    h.ownerRiderId = static_cast<std::uint32_t>(rider);
    SetGameObjectName(horse, kObjectName, "horse");
    owner.horseId = static_cast<std::uint32_t>(horse);
    // The horse enters the world only after its position, owner and appearance are filled in.
    GameObjectEnterWorld(horse);
    return horse;
}

void HorseFollowsRider(int horse) {
    GameObject& h = GetGameObject(horse);
    const auto riderId = static_cast<std::int32_t>(h.ownerRiderId);
    const GameObject& rider = GetGameObject(riderId);
    if (h.inUse == 0 || rider.inUse == 0 || rider.figureId == 0) return;
    const PlayerState* state = Player().state;
    const PlayerMotion* motion = Player().motion;
    // The local player's horse takes its position from the player's motion record; other horses
    // use the rider's object record. The heading comes from the object record in both cases,
    // smoothed while smoothing is on.
    if (state != nullptr && motion != nullptr && riderId == state->ownObjectId) {
        h.x = motion->x;
        h.y = motion->y;
        h.z = motion->z;
    } else {
        h.x = rider.x;
        h.y = rider.y;
        h.z = rider.z;
    }
    h.heading = static_cast<std::int16_t>(rider.smoothing != 0 ? rider.smoothHeading : rider.heading);
}
