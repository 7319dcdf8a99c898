#include "game/world/kinds/area_update.h"

#include <algorithm>
#include <array>
#include <vector>

#include "game/state/player/player_session.h"
#include "game/world/city/city_world.h"
#include "game/world/collision/player_collider.h"
#include "game/world/doors/door_names.h"
#include "game/world/doors/door_table.h"
#include "game/world/kinds/city_world_kind.h"
#include "game/world/kinds/dungeon_world_kind.h"
#include "game/world/kinds/sky_city_world_kind.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_set.h"

namespace {

constexpr int kViewListSize = 20;

using RoomList = std::array<std::int16_t, kViewListSize>;

RoomList ViewListOf(int room) {
    RoomList list;
    list.fill(-1);
    if (room < 0) return list;
    if (const std::int16_t* view = WldSkyCityGetViewList(room)) std::copy(view, view + kViewListSize, list.begin());
    return list;
}

// Clears the room from the list; false when it was not there.
bool TakeFromList(RoomList& list, int room) {
    const auto found = std::find(list.begin(), list.end(), static_cast<std::int16_t>(room));
    if (found == list.end()) return false;
    *found = -1;
    return true;
}

void AddRoomAnimations(int room) {
    const ZoneSlot* slot = GetZoneSlot(0);
    std::vector<DoorNodeInfo> infos;
    WldSkyCityCollectDoors(slot != nullptr ? slot->zoneId : 0, infos, room, kAnimation);
    for (const DoorNodeInfo& info : infos) AddDoor(info, room, info.x, info.y, info.z);
}

// The rooms in view of the new room keep their doors; rooms that came into
// view get theirs, rooms that left lose theirs and their tree objects.
void ChangeSkyCityRoom(int previous, int room) {
    RoomList leaving = ViewListOf(previous);
    const RoomList view = ViewListOf(room);
    std::vector<int> entering{room};
    for (std::int16_t r : view) {
        if (r == -1) break;
        entering.push_back(r);
    }
    for (int r : entering) {
        if (!TakeFromList(leaving, r)) AddRoomAnimations(r);
        MarkDoorOwnerLoaded(r);
    }
    for (std::int16_t r : leaving) {
        if (r == -1) continue;
        RemoveDoors(kAnimation, r);
        RemoveTreeObjects(r);
    }
    WldSkyCityAttachEffectRoot(room);
}

}  // namespace

void UpdateCityArea(int& lastArea) {
    const PlayerMotion* motion = Session().records.motion;
    if (motion == nullptr) return;
    WldCityUpdate(motion->x, motion->y, motion->z);
    // The update has just picked the tile under the player; a second pick
    // for the area would find the same one.
    const cCity* city = CurrentCity();
    const int tile = city != nullptr ? city->CurrentTile() : cCity::kNoTile;
    if (tile != lastArea) {
        MovePlayerCollisionTo(motion->x, motion->y, motion->z);
    }
    lastArea = tile;
}

void UpdateDungeonArea(int& lastArea) {
    const PlayerMotion* motion = Session().records.motion;
    if (motion == nullptr) return;
    const int room = WldDungeonGetRoomAt(motion->x, motion->y, motion->z);
    if (room == lastArea) return;
    MovePlayerCollisionTo(motion->x, motion->y, motion->z);
    WldDungeonShowRoomWater(room);
    lastArea = room;
}

void UpdateSkyCityArea(int& lastArea, float seconds) {
    const PlayerMotion* motion = Session().records.motion;
    if (motion == nullptr) return;
    const int room = WldSkyCityGetRoomAt(motion->x, motion->y, motion->z);
    // Between rooms the last room stays the area the next room is compared with.
    if (room >= 0 && room != lastArea) {
        MovePlayerCollisionTo(motion->x, motion->y, motion->z);
        ChangeSkyCityRoom(lastArea, room);
        lastArea = room;
    }
    WldSkyCityUpdateSky(motion->x, motion->y, motion->z, seconds);
}
