#pragma once

#include <cstdint>

// What the local player rides: a creature mount or a vehicle seat.

// Mount type 1 is a vehicle seat.
inline constexpr std::int32_t kVehicleSeatMount = 1;
// The player's posture while mounted.
inline constexpr std::int16_t kMountedPosture = 24;

struct PlayerMountLink {
    std::int32_t object = 0;  // 0: none
    std::int32_t type = 0;
};
PlayerMountLink& PlayerMount();

// The player mounts the creature or boards the vehicle (on the seat the
// type numbers); id 0 only leaves the current mount. Objects not in use or
// of another kind than 0 and 2 are refused.
void MountObject(std::int32_t id, std::int32_t type);
// Clears the links on both sides, the mount link and the mounted posture.
void LeaveMount();
// False without a mount; leaves a mount that is gone and returns true.
bool CheckPlayerMount();
// The ridden mount or vehicle while it is valid; otherwise leaves it, 0.
int GetPlayerMount();
// The player's own object sits in a vehicle.
bool HasVehicle();
bool IsPlayerSeatedOnVehicle();
// The player sits in a vehicle whose seats are checked (or not).
bool IsPlayerVehicleSeatChecked();
bool IsPlayerVehicleSeatUnchecked();
