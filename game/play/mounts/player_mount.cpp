/*
 * Keeps one link for what the local player rides and sets matching fields on the player's and the
 * mount's objects. A creature is linked here by rider and mount ids, while a vehicle goes through
 * the seat code. The link is checked on use: asking for the mount can itself dismount the player
 * when the object is no longer rideable.
 */
#include "game/play/mounts/player_mount.h"

#include "game/play/mounts/vehicle_seats.h"
#include "game/play/player/player_combat.h"
#include "game/state/notices/service_hooks.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "sound/system/sound_system.h"

namespace {

std::int32_t OwnObject() {
    const PlayerState* state = Session().records.state;
    return state != nullptr ? state->ownObjectId : 0;
}

bool IsRideable(const GameObject& object) {
    return object.inUse != 0 && (object.kind == kGroundObjectKind || object.kind == kCreatureKind);
}

// Has meaning only while the player sits in a vehicle, so the callers test HasVehicle first.
const GameObject& PlayerVehicle() { return GetGameObject(GetGameObject(OwnObject()).vehicleId); }

}  // namespace

PlayerMountLink& PlayerMount() {
    static PlayerMountLink link;
    return link;
}

void MountObject(std::int32_t id, std::int32_t type) {
    if (id == 0) {
        LeaveMount();
        return;
    }
    GameObject& mount = GetGameObject(id);
    if (!IsRideable(mount)) return;
    PlayerMount() = {id, type};
    const std::int32_t own = OwnObject();
    GameObject& player = GetGameObject(own);
    if (mount.kind == kCreatureKind) {
        mount.riderId = static_cast<std::int16_t>(own);
        player.mountId = static_cast<std::int16_t>(id);
    } else {
        GameObjectMount(own, id, type);
    }
    PlayMountSounds(true);
    player.posture = kMountedPosture;
    if (Combat().inCombat != 0) Service().leaveAttackMode();
}

void LeaveMount() {
    PlayerMountLink& link = PlayerMount();
    if (link.object == 0) return;
    GameObject& player = GetGameObject(OwnObject());
    GameObject& mount = GetGameObject(link.object);
    // The rider id is cleared only if it is still the player's, so a creature now carrying someone
    // else keeps its rider.
    if (mount.kind == kCreatureKind && mount.riderId == OwnObject()) mount.riderId = 0;
    player.mountId = 0;
    player.vehicleId = 0;
    player.seatIndex = 0;
    player.posture = 0;
    // Emptied through the reference, so a repeated call finds no link and returns early without a
    // second sound.
    link = PlayerMountLink{};
    PlayMountSounds(false);
}

bool CheckPlayerMount() {
    const PlayerMountLink& link = PlayerMount();
    if (link.object == 0) return false;
    if (!IsRideable(GetGameObject(link.object))) LeaveMount();
    return true;
}

int GetPlayerMount() {
    const PlayerMountLink& link = PlayerMount();
    if (link.object == 0) return 0;
    // An object that was rideable when mounted may since have gone out of use, so it is tested
    // again on each call.
    if (IsRideable(GetGameObject(link.object))) return link.object;
    LeaveMount();
    return 0;
}

bool HasVehicle() { return GetGameObject(OwnObject()).vehicleId != 0; }

bool IsPlayerSeatedOnVehicle() { return HasVehicle() && PlayerMount().type == kVehicleSeatMount; }

bool IsPlayerVehicleSeatChecked() { return HasVehicle() && PlayerVehicle().seatCheck != 0; }

bool IsPlayerVehicleSeatUnchecked() { return HasVehicle() && PlayerVehicle().seatCheck == 0; }
