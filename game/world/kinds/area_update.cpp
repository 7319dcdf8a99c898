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
// A dungeon room leaving view is looked for among the first 16 rooms of the
// old room's near list only.
constexpr std::size_t kDungeonSearchedRooms = 16;

using RoomList = std::array<std::int16_t, kViewListSize>;
using RoomListOf = const std::int16_t* (*)(int room);
using CollectRoomDoors = int (*)(int zone, std::vector<DoorNodeInfo>& infos, int room, int kindFilter);

// How a world kind hands its rooms' doors on as the player changes room.
struct RoomKind {
    RoomListOf roomsInView;
    CollectRoomDoors collectDoors;
    std::size_t searchedRooms;  // entries of the old list a room is looked for in
    bool markEveryRoom;         // also rooms already loaded are marked loaded
    bool removeTreeObjects;     // rooms leaving view lose their tree objects too
};

RoomList RoomsInView(RoomListOf roomsInView, int room) {
    RoomList list;
    list.fill(-1);
    if (room < 0) return list;
    if (const std::int16_t* view = roomsInView(room)) std::copy(view, view + kViewListSize, list.begin());
    return list;
}

// Clears the room from the first entries of the list; false when it was
// not there.
bool TakeFromList(RoomList& list, std::size_t searched, int room) {
    const auto end = list.begin() + static_cast<std::ptrdiff_t>(searched);
    const auto found = std::find(list.begin(), end, static_cast<std::int16_t>(room));
    if (found == end) return false;
    *found = -1;
    return true;
}

void AddRoomAnimations(const RoomKind& kind, int room) {
    const ZoneSlot* slot = GetZoneSlot(0);
    std::vector<DoorNodeInfo> infos;
    kind.collectDoors(slot != nullptr ? slot->zoneId : 0, infos, room, kAnimation);
    for (const DoorNodeInfo& info : infos) AddDoor(info, room, info.x, info.y, info.z);
}

// The rooms in view of the new room keep their doors; rooms that came into
// view get theirs, rooms that left lose theirs.
void ChangeRoom(const RoomKind& kind, int previous, int room) {
    RoomList leaving = RoomsInView(kind.roomsInView, previous);
    const RoomList view = RoomsInView(kind.roomsInView, room);
    std::vector<int> entering{room};
    for (std::int16_t r : view) {
        if (r == -1) break;
        entering.push_back(r);
    }
    for (int r : entering) {
        const bool stays = TakeFromList(leaving, kind.searchedRooms, r);
        if (!stays) AddRoomAnimations(kind, r);
        if (!stays || kind.markEveryRoom) MarkDoorOwnerLoaded(r);
    }
    for (std::int16_t r : leaving) {
        if (r == -1) continue;
        RemoveDoors(kAnimation, r);
        if (kind.removeTreeObjects) RemoveTreeObjects(r);
    }
}

constexpr RoomKind kDungeonRooms{WldDungeonGetNearRooms, WldDungeonCollectDoors, kDungeonSearchedRooms, false, false};
constexpr RoomKind kSkyCityRooms{WldSkyCityGetViewList, WldSkyCityCollectDoors, kViewListSize, true, true};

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

void UpdateDungeonArea(int& lastArea, float seconds) {
    const PlayerMotion* motion = Session().records.motion;
    if (motion == nullptr) return;
    const int room = WldDungeonGetRoomAt(motion->x, motion->y, motion->z);
    // Between rooms the last room stays the area (room -1 would name every
    // room to the door collection).
    if (room >= 0 && room != lastArea) {
        MovePlayerCollisionTo(motion->x, motion->y, motion->z);
        WldDungeonShowRoomWater(room);
        ChangeRoom(kDungeonRooms, lastArea, room);
        WldDungeonAttachEffectRoot(room);
        lastArea = room;
    }
    WldDungeonUpdateSky(motion->x, motion->y, motion->z, seconds);
}

void UpdateSkyCityArea(int& lastArea, float seconds) {
    const PlayerMotion* motion = Session().records.motion;
    if (motion == nullptr) return;
    const int room = WldSkyCityGetRoomAt(motion->x, motion->y, motion->z);
    // Between rooms the last room stays the area the next room is compared with.
    if (room >= 0 && room != lastArea) {
        MovePlayerCollisionTo(motion->x, motion->y, motion->z);
        ChangeRoom(kSkyCityRooms, lastArea, room);
        WldSkyCityAttachEffectRoot(room);
        lastArea = room;
    }
    WldSkyCityUpdateSky(motion->x, motion->y, motion->z, seconds);
}
