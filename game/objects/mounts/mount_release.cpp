#include "game/objects/mounts/mount_release.h"

#include "game/objects/table/game_object_table.h"

void RemoveHorse(int rider) {
    // provisional: the full version also restores the rider's transform and plate height
    GameObject& object = GetGameObject(rider);
    const auto horse = static_cast<std::int32_t>(object.horseId);
    object.horseId = 0;
    object.ridingHorse = 0;
    if (horse > 0) {
        RemoveGameObject(horse);
    }
}

void DismountPassengers(int vehicle) {
    // provisional: the full version also places each passenger's figure beside the vehicle
    for (std::int32_t other = 1; other < GameObjectHighestUsed(); ++other) {
        GameObject& passenger = GetGameObject(other);
        if (passenger.inUse != 0 && passenger.vehicleId == vehicle) {
            passenger.vehicleId = 0;
            passenger.seatIndex = 0;
        }
    }
}
