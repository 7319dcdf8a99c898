/*
 * Applies door states and seat changes sent by the service. A door id carries its region in the
 * millions, which decides whether the state goes to the keep list and house doors or, with the
 * region converted, to the world's doors. A seat change finds both objects by server id, then
 * takes one of three paths: the own player, a mount linked by ids, or a vehicle with seats.
 */
#include "client/handlers/frontier/doors_and_seats.h"

#include "client/protocol/payload_reader.h"
#include "client/state/object_lookups.h"
#include "game/play/mounts/player_mount.h"
#include "game/play/mounts/vehicle_seats.h"
#include "game/play/player/player_control.h"
#include "game/state/player/player_records.h"
#include "game/state/player/player_selection.h"
#include "game/figures/templates/monster_models.h"
#include "game/state/records/record_accessors.h"
#include "game/state/settings/character_versions.h"
#include "game/state/table/game_object_table.h"
#include "game/world/doors/door_states.h"
#include "game/world/zones/zone_proxies.h"
#include "ui/windows/frontier/keep_list.h"
#include "ui/windows/frontier/keep_messages.h"
#include "ui/windows/housing/house_doors.h"

namespace {

constexpr std::uint32_t kRegionFactor = 1000000;
constexpr std::uint32_t kHouseRegionsFirst = 700;
constexpr std::uint32_t kHouseRegionsLast = 799;
constexpr int kStoppedSpeed = 255;

float DoorSpeed(int speed) {
    // Hundredths become a factor: 50 gives 0.5. The two ends are special: 255 stops the door, and
    // 0 gives the small speed 0.01 rather than none.
    if (speed == kStoppedSpeed) return 0.0f;
    if (speed == 0) return 0.01f;
    return static_cast<float>(speed) / 100.0f;
}

// The player, riding already, leaves its mount, or steps off a vehicle seat
// that needs no check; a set seat flag then boards the seat.
void SeatPlayer(int player, int mount, bool seated, int seat) {
    // Leaving comes first, so a change from one seat to another gives up the old seat before the
    // new one is boarded.
    if (GetPlayerMount() != 0) {
        const int vehicle = GetGameObject(player).vehicleId;
        if (vehicle != 0 && GetGameObject(vehicle).seatCheck == 0) {
            GameObjectDismount(player);
        } else {
            LeaveMount();
        }
    }
    if (seated) MountObject(mount, seat);
}

}  // namespace

bool IsRegion700DoorId(std::uint32_t doorId) {
    // The division drops the door's number within its region: 712000005 gives 712, which is in the
    // range, while 800000000 gives 800, which isn't.
    const std::uint32_t region = doorId / kRegionFactor;
    return region >= kHouseRegionsFirst && region <= kHouseRegionsLast;
}

void ApplyDoorState(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const std::uint32_t doorId = reader.U32At(0);
    const int state = reader.U8At(4);
    const int value = reader.U8At(5);
    if (IsRegion700DoorId(doorId)) {
        // Keep doors share the range; the keep list takes them only while
        // the frontier keep data is loaded.
        FrontierKeepList().SetKeepDoorState(doorId, state);
        SetHouseDoorState(state, value);
        return;
    }
    const int region = WldGetProxyRegion(static_cast<int>(doorId / kRegionFactor));
    // Swaps the region and keeps the last six digits: door 45000012 with a converted region of 30
    // becomes 30000012.
    const auto door = static_cast<std::int64_t>(region) * kRegionFactor + doorId % kRegionFactor;
    WldSetDoorState(static_cast<int>(door), state, value, DoorSpeed(reader.U8At(6)));
}

void ApplySeating(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    const int riderServerId = reader.U16At(0);
    const int rider = FindObjectByServerId(riderServerId);
    const int mount = FindObjectByServerId(reader.U16At(2));
    // Both objects must be known here; otherwise the message changes nothing, not even the mount's
    // scale.
    if (rider == 0 || mount == 0) return;
    const bool seated = reader.U8At(4) != 0;
    const int seat = reader.U8At(5);
    GameObject& r = GetGameObject(rider);
    GameObject& m = GetGameObject(mount);
    // The scale is set before the paths part, so it applies to the own player's mount as well as
    // to others'.
    if (m.mountModel != 0) {
        const bool classicHorses = GetCharacterVersion(kHorseVersionRow, 0) == 0;
        m.scalePercent = static_cast<std::uint16_t>(GetMonNifScale(static_cast<int>(m.monsterId), classicHorses));
    }
    if (riderServerId == GetPlayerStat(kOwnServerIdStat)) {
        SeatPlayer(rider, mount, seated, seat);
    } else if ((m.kind == kCreatureKind || m.isVehicle == 0) && r.figureId != 0 && m.figureId != 0) {
        // The two ids point at each other and are set or cleared together, so that neither object
        // keeps a link the other has lost.
        r.mountId = static_cast<std::int16_t>(seated ? mount : 0);
        m.riderId = static_cast<std::int16_t>(seated ? rider : 0);
    } else if (m.kind == kGroundObjectKind && m.isVehicle != 0 && m.modelHandle != 0) {
        if (seated) {
            GameObjectMount(rider, mount, seat);
        } else {
            GameObjectDismount(rider);
        }
    }
}
