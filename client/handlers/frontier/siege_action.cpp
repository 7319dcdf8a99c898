/*
 * Applies one siege weapon message to the weapon's object record. ApplySiegeAction checks the
 * action and ammunition, turns server ids into object indices, gathers the rest into a SiegeOrder
 * and hands it to the aim, load or fire step. Those steps mostly set phases, timers and target
 * fields on the weapon, and Fire also stops its loop sound.
 */
#include "client/handlers/frontier/siege_action.h"

#include <algorithm>

#include "client/handlers/frontier/doors_and_seats.h"
#include "client/handlers/spells/spell_rows.h"
#include "client/protocol/payload_reader.h"
#include "client/state/object_lookups.h"
#include "game/figures/effects/siege_firing.h"
#include "game/state/table/game_object_table.h"
#include "game/world/zones/zone_cells.h"
#include "sound/system/sound_system.h"

namespace {

// The four actions must stay contiguous: the range test runs from kAim to kFire, and the switch
// lets its default stand for kFire.
constexpr int kAim = 1;
constexpr int kLoadWithTime = 2;
constexpr int kLoad = 3;
constexpr int kFire = 4;
constexpr int kWindUpPhase = 2;
constexpr int kTargetImpactSound = 12;
constexpr int kGroundImpactSound = 13;
constexpr float kReloadWithoutProjectile = 1.0f;

struct SiegeOrder {
    int weapon = 0;
    int target = 0;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    int ammunition = 0;
    int timeTenths = 0;
};

// Players and creatures qualify as they are, a ground object only when it is a vehicle. Index 0
// means no object and is refused before the lookup.
bool CanBeAimedAt(int object) {
    if (object == 0) return false;
    const GameObject& o = GetGameObject(object);
    return o.kind == kPlayerFigureKind || o.kind == kCreatureKind || (o.kind == kGroundObjectKind && o.isVehicle != 0);
}

// Message times are in tenths of a second: 25 gives 2.5.
float Seconds(int tenths) { return static_cast<float>(tenths) / 10.0f; }

// The siege firing sequence winds the ammunition up, or queues it while a
// shot is under way; then the order's time is the weapon's speed value.
void Load(const SiegeOrder& order) {
    GameObject& weapon = GetGameObject(order.weapon);
    // A repeated order for the ammunition already in the weapon changes nothing. Ammunition 0
    // never counts as already loaded.
    if (weapon.siegeRow == order.ammunition && weapon.siegeRow != 0) return;
    if (!StartSiegeWindUp(order.weapon, order.ammunition)) weapon.siegeAnimTimer = Seconds(order.timeTenths);
}

// Doors and objects with a seatCheck count as structures. Without a target the shot is taken to
// hit the ground.
bool HitsStructure(int target) {
    if (target == 0) return false;
    const GameObject& o = GetGameObject(target);
    return IsRegion700DoorId(o.doorId) || o.seatCheck != 0;
}

void Fire(const SiegeOrder& order) {
    GameObject& weapon = GetGameObject(order.weapon);
    const WorldOrigin& origin = CurrentWorldOrigin();
    // The target is stored relative to the current world origin in x and y; z only changes sign.
    weapon.targetX = order.x - origin.x;
    weapon.targetY = order.y - origin.y;
    weapon.targetZ = -order.z;
    // With a projectile in its row the weapon reloads after its load time
    // and the projectile's flight; the flight itself takes what remains of
    // the order's time.
    const float flight = weapon.siegeFlightLength;
    // Both lengths are read before they are overwritten below. With a flight of 1.5, a load time
    // of 4 and an order of 50 tenths, the flight length becomes 3.5 and the phase length 5.5. An
    // order shorter than the flight gives 0, not a negative length.
    const float loadTime = weapon.siegePhaseLength;
    weapon.siegePhase = kSiegeRelease;
    weapon.siegeTimer = 0.0f;
    if (flight > 0.0f) {
        weapon.siegeFlightLength = std::max(Seconds(order.timeTenths) - flight, 0.0f);
        weapon.siegePhaseLength = loadTime + flight;
    } else {
        weapon.siegePhaseLength = kReloadWithoutProjectile;
    }
    weapon.siegeSoundKind = HitsStructure(order.target) ? kTargetImpactSound : kGroundImpactSound;
    if (weapon.siegeLoopSound != 0) {
        StopSound(static_cast<std::int32_t>(weapon.siegeLoopSound));
        // Clearing the handle keeps the next shot from stopping the same sound again.
        weapon.siegeLoopSound = 0;
    }
}

}  // namespace

void ApplySiegeAction(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int action = reader.U8At(24);
    SiegeOrder order;
    order.ammunition = reader.U16At(20);
    // Ammunition 0 is allowed and skips the spell number test.
    if (action < kAim || action > kFire || (order.ammunition != 0 && !IsSpellNumber(order.ammunition))) {
        LogBadPayload(message.code, message.length, "siege action or ammunition out of range");
        return;
    }
    // Only the low 16 bits of the id field are used for the lookup.
    order.weapon = FindObjectByServerId(static_cast<int>(reader.U32At(0) & 0xFFFF));
    // An unknown weapon drops the order without a log line. An unknown target does not: it stays
    // 0, which clears the aim or makes the shot a ground hit.
    if (order.weapon == 0) return;
    order.target = FindObjectByServerId(static_cast<int>(reader.U32At(16) & 0xFFFF));
    // The cast to a signed type comes first so that negative coordinates survive.
    order.x = static_cast<float>(static_cast<std::int32_t>(reader.U32At(4)));
    order.y = static_cast<float>(static_cast<std::int32_t>(reader.U32At(8)));
    order.z = static_cast<float>(static_cast<std::int32_t>(reader.U32At(12)));
    order.timeTenths = reader.U16At(22);
    GameObject& weapon = GetGameObject(order.weapon);
    switch (action) {
        case kAim:
            weapon.aimTargetId = static_cast<std::int16_t>(CanBeAimedAt(order.target) ? order.target : 0);
            break;
        case kLoadWithTime:
            // Phase and timer are set only on entering the wind-up; a weapon already in that phase
            // goes straight on to Load.
            if (weapon.animPhase != kWindUpPhase) {
                weapon.animPhase = kWindUpPhase;
                weapon.siegeAnimTimer = Seconds(order.timeTenths);
            }
            Load(order);
            break;
        case kLoad: Load(order); break;
        default: Fire(order); break;
    }
}
