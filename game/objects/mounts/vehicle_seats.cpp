#include "game/objects/mounts/vehicle_seats.h"

#include "game/objects/mounts/player_mount.h"
#include "game/objects/notices/system_line.h"
#include "game/objects/player/player_records.h"
#include "game/objects/table/game_object_table.h"
#include "game/world/picking/world_picks.h"
#include "util/string_table.h"

namespace {

constexpr float kSeatLift = 5.0f;
constexpr float kSeatEyeHeight = 32.0f;

struct Seat {
    float x, y, z;
    int heading;
};

bool IsSeatable(const GameObject& passenger) {
    if (passenger.inUse == 0) return false;
    if (passenger.kind == kGroundObjectKind) return passenger.modelHandle != 0;
    return passenger.figureId != 0;
}

// The local player keeps its seat only while it sees it from its eyes.
void SeatPlayer(GameObject& passenger, const GameObject& vehicle, const Seat& seat) {
    PlayerMotion* motion = Player().motion;
    if (motion == nullptr) return;
    const bool blocked =
        vehicle.seatCheck != 0 && !LineOfSightClear(NiVec3(motion->x, motion->y, motion->z + kSeatEyeHeight),
                                                    NiVec3(seat.x, seat.y, seat.z), 0.0f);
    if (blocked) {
        ShowSystemLine("%s", GetGameText("You are forcibly removed from your vehicle!\n", 2282));
        LeaveMount();
        passenger.x = motion->x;
        passenger.y = motion->y;
        passenger.z = motion->z;
        passenger.heading = static_cast<std::int16_t>(motion->heading);
        return;
    }
    motion->x = seat.x;
    motion->y = seat.y;
    motion->z = seat.z;
    motion->heading = seat.heading;
}

}  // namespace

void GameObjectMount(int rider, int vehicle, int seat) {
    // provisional: the full version also places the rider's figure on the seat node and plays its seat animation
    GameObject& o = GetGameObject(rider);
    o.vehicleId = static_cast<std::int16_t>(vehicle);
    o.seatIndex = static_cast<std::int16_t>(seat);
}

void GameObjectDismount(int rider) {
    // provisional: the full version also puts the rider's figure beside the vehicle and resets its posture
    GameObject& o = GetGameObject(rider);
    o.vehicleId = 0;
    o.seatIndex = 0;
}

void SeatPassenger(int passenger, int vehicle) {
    GameObject& rider = GetGameObject(passenger);
    const GameObject& carrier = GetGameObject(vehicle);
    if (!IsSeatable(rider) || carrier.inUse == 0 || carrier.kind != kGroundObjectKind) return;
    // provisional: the full version reads the seat's point and heading from the vehicle model's seat node
    const int heading = carrier.smoothing != 0 ? carrier.smoothHeading : carrier.heading;
    const Seat seat{carrier.x, carrier.y, carrier.z + kSeatLift, heading};
    const PlayerState* state = Player().state;
    if (state != nullptr && passenger == state->ownObjectId) {
        SeatPlayer(rider, carrier, seat);
        if (PlayerMount().object == 0) return;
    }
    rider.x = seat.x;
    rider.y = seat.y;
    rider.z = seat.z;
    rider.heading = static_cast<std::int16_t>(seat.heading);
}
