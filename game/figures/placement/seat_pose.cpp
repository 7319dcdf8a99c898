#include "game/figures/placement/seat_pose.h"

#include "game/state/table/game_object_table.h"

namespace {

// A vehicle model with seat animations animates its first three seats, and a
// fourth when its row gives the fourth seat animation.
constexpr int kAnimatedSeats = 3;

int AnimatedSeatCount(const GameObject& kVehicle)
{
    if (kVehicle.hasSeatAnims == 0)
        return 0;
    return kVehicle.seatCheck != 0 ? kAnimatedSeats + 1 : kAnimatedSeats;
}

}  // namespace

int GetSeatPose(int passenger)
{
    const GameObject& kPassenger = GetGameObject(passenger);
    const auto vehicle = static_cast<std::int32_t>(kPassenger.vehicleId);
    if (vehicle <= 0 || !IsGameObjectActive(vehicle))
        return kCoveredSeatPose;
    return kPassenger.seatIndex > AnimatedSeatCount(GetGameObject(vehicle)) ? kUncoveredSeatPose : kCoveredSeatPose;
}
