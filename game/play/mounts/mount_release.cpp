#include "game/play/mounts/mount_release.h"

#include "game/figures/objects/figure_display.h"
#include "game/figures/placement/figure_placement.h"
#include "game/play/mounts/vehicle_seats.h"
#include "game/state/table/game_object_table.h"

void RemoveHorse(int rider) {
    GameObject& object = GetGameObject(rider);
    const auto horse = static_cast<std::int32_t>(object.horseId);
    object.horseId = 0;
    object.ridingHorse = 0;
    if (horse > 0) RemoveGameObject(horse);
    // The rider no longer sits on a saddle: its model stands upright again and
    // its plate comes down to its own height.
    FigureResetModelTransform(object.figureId);
    if (object.plateHeight != static_cast<std::int16_t>(object.size)) {
        object.plateHeight = static_cast<std::int16_t>(object.size);
        FigureSetOffsetHeight(object.figureId, static_cast<float>(object.size));
    }
}

void DismountPassengers(int vehicle) {
    for (std::int32_t other = 1; other < GameObjectHighestUsed(); ++other) {
        const GameObject& passenger = GetGameObject(other);
        if (passenger.inUse != 0 && passenger.vehicleId == vehicle) GameObjectDismount(other);
    }
}
