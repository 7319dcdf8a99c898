#include "game/objects/mounts/vehicle_seats.h"

#include "game/objects/table/game_object_table.h"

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

void BoardSeat(int seat) {
    // provisional: the full version seats the player on the vehicle in reach, with its camera and controls
    (void)seat;
}

bool IsPlayerVehicleSeatUnchecked() {
    // provisional: the full version reads the seat check of the vehicle the player sits in
    return false;
}
