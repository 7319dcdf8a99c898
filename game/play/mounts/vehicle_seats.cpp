#include "game/play/mounts/vehicle_seats.h"

#include "game/figures/equipment/object_node_hooks.h"
#include "game/figures/equipment/object_nodes.h"
#include "game/figures/placement/figure_placement.h"
#include "game/play/mounts/player_mount.h"
#include "game/state/notices/service_hooks.h"
#include "game/state/notices/system_line.h"
#include "game/state/player/own_object.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/camera/camera_control.h"
#include "game/world/picking/world_picks.h"
#include "util/string_table.h"

namespace {

constexpr float kSeatLift = 5.0f;
constexpr float kSeatEyeHeight = 32.0f;
// The seat points a vehicle's model offers figures ("saddle%02d") and ground
// objects ("siegepoint_%02d").
constexpr int kFigureSeatPoint = 1;
constexpr int kObjectSeatPoint = 2;
// The clickable seat points under the model's "saddlepoint" node
// ("saddle01".."saddle63") and "siegepoint" node ("siegepoint_01"..
// "siegepoint_09"); the counts are one past the last number.
constexpr int kFigureSeatPointEnd = 64;
constexpr int kObjectSeatPointEnd = 10;

struct Seat {
    float x, y, z;
    int heading;
};

// The seat the passenger takes on the vehicle: the seat point of the
// vehicle's model, or 5 units above a vehicle without a model; false when
// the model has no such seat.
bool FindSeat(const GameObject& passenger, const GameObject& vehicle, Seat& seat) {
    const int heading = vehicle.smoothing != 0 ? vehicle.smoothHeading : vehicle.heading;
    if (vehicle.modelHandle == 0) {
        seat = Seat{vehicle.x, vehicle.y, vehicle.z + kSeatLift, heading};
        return true;
    }
    const int kind = passenger.kind == kGroundObjectKind ? kObjectSeatPoint : kFigureSeatPoint;
    seat.heading = heading;
    return ObjectNodeGetAttachPoint(passenger.seatIndex, vehicle.modelHandle, seat.x, seat.y, seat.z, kind);
}

bool IsSeatable(const GameObject& passenger) {
    if (passenger.inUse == 0) return false;
    if (passenger.kind == kGroundObjectKind) return passenger.modelHandle != 0;
    return passenger.figureId != 0;
}

// The local player keeps its seat only while it sees it from its eyes.
void SeatPlayer(GameObject& passenger, const GameObject& vehicle, const Seat& seat) {
    PlayerMotion* motion = Session().records.motion;
    if (motion == nullptr) return;
    const bool blocked =
        vehicle.seatCheck != 0 && !LineOfSightClear(NiVec3(motion->x, motion->y, motion->z + kSeatEyeHeight),
                                                    NiVec3(seat.x, seat.y, seat.z), 0.0f);
    if (blocked) {
        ShowSystemLine("%s", GetGameText("You are forcibly removed from your vehicle!\n", 2282));
        LeaveMount();
        Service().leaveVehicle();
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

// Takes the clickable markers off the vehicle's seat points.
void HideSeatPoints(int vehicle) {
    const int node = GetGameObject(vehicle).modelHandle;
    ObjectNodeSetupHookPoints(node, false, "saddle", "saddlepoint", kFigureSeatPointEnd, vehicle, kFigureSeatPoint);
    ObjectNodeSetupHookPoints(node, false, "siegepoint_", "siegepoint", kObjectSeatPointEnd, vehicle,
                              kObjectSeatPoint);
}

}  // namespace

void GameObjectMount(int rider, int vehicle, int seat) {
    GameObject& o = GetGameObject(rider);
    o.vehicleId = static_cast<std::int16_t>(vehicle);
    o.seatIndex = static_cast<std::int16_t>(seat);
    const GameObject& carrier = GetGameObject(vehicle);
    Seat at{};
    if (o.figureId != 0 && carrier.inUse != 0 && FindSeat(o, carrier, at))
        PlaceFigure(o.figureId, at.x, at.y, at.z, at.heading, 0.0f);
}

void GameObjectDismount(int rider) {
    GameObject& o = GetGameObject(rider);
    const int vehicle = o.vehicleId;
    o.vehicleId = 0;
    o.seatIndex = 0;
    if (vehicle == 0) return;
    if (IsPlayersOwnObject(rider)) {
        LeaveMount();
        // Out of the vehicle the camera keeps to the nearer range.
        CameraSetDistance(CameraGetDistance());
        HideSeatPoints(vehicle);
    }
    // The figure stands again where the object was last seated.
    FigureResetModelTransform(o.figureId);
    PlaceFigure(o.figureId, o.x, o.y, o.z, o.heading, 0.0f);
}

void SeatPassenger(int passenger, int vehicle) {
    GameObject& rider = GetGameObject(passenger);
    const GameObject& carrier = GetGameObject(vehicle);
    if (!IsSeatable(rider) || carrier.inUse == 0 || carrier.kind != kGroundObjectKind) return;
    Seat seat{};
    if (!FindSeat(rider, carrier, seat)) return;
    if (IsPlayersOwnObject(passenger)) {
        SeatPlayer(rider, carrier, seat);
        if (PlayerMount().object == 0) return;
    }
    rider.x = seat.x;
    rider.y = seat.y;
    rider.z = seat.z;
    rider.heading = static_cast<std::int16_t>(seat.heading);
}
