#include "game/objects/mounts/rider_horse.h"

#include "game/objects/table/game_object_table.h"

void DropRiderHorse(int rider) {
    // provisional: the full version also restores the rider's figure transform and name-plate height
    GameObject& o = GetGameObject(rider);
    if (o.horseId != 0) RemoveGameObject(static_cast<int>(o.horseId));
    o.horseId = 0;
    o.ridingHorse = 0;
}
