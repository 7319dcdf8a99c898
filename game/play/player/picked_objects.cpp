#include "game/play/player/picked_objects.h"

#include "game/state/motion/object_distance.h"
#include "game/state/notices/service_hooks.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/doors/door_states.h"
#include "game/world/picking/pick_classify.h"

namespace {

constexpr int kToggleDoor = -1;
constexpr int kUseDoor = 1;

int DistanceToPlayer(const GameObject& object) {
    const PlayerMotion* motion = Session().records.motion;
    if (motion == nullptr) return 0;
    return Distance2D(static_cast<float>(static_cast<int>(object.x) - static_cast<int>(motion->x)),
                      static_cast<float>(static_cast<int>(object.y) - static_cast<int>(motion->y)));
}

}  // namespace

int ObjectOfPickedFigure(int figure) {
    if (figure == 0) return 0;
    const std::int32_t highest = GameObjectHighestUsed();
    for (std::int32_t id = 1; id < highest; ++id) {
        const GameObject& object = GetGameObject(id);
        if (!object.inUse || object.figureId != figure) continue;
        const bool hidden = object.hiddenState != 0 && !Service().privileged();
        return object.displayState != -1 && object.untargetable == 0 && !hidden ? id : 0;
    }
    return 0;
}

int ObjectOfPickedModel(int model) {
    if (model == 0) return 0;
    const std::int32_t highest = GameObjectHighestUsed();
    for (std::int32_t id = 1; id < highest; ++id) {
        const GameObject& object = GetGameObject(id);
        if (object.inUse && object.kind == kGroundObjectKind && object.modelHandle == model) return id;
    }
    return 0;
}

int PickedObject(const WorldPick& pick) {
    if (pick.kind == kPickFigure) return ObjectOfPickedFigure(pick.number);
    if (pick.kind == kPickItem) return ObjectOfPickedModel(pick.number);
    return 0;
}

int GroundObjectOfDoor(int door) {
    int found = 0;
    int nearest = kDoorObjectRange;
    const std::int32_t highest = GameObjectHighestUsed();
    for (std::int32_t id = 1; id < highest; ++id) {
        const GameObject& object = GetGameObject(id);
        if (!object.inUse || object.kind != kGroundObjectKind || object.doorId == 0 ||
            object.doorId != static_cast<std::uint32_t>(door))
            continue;
        const int distance = DistanceToPlayer(object);
        if (distance <= nearest) {
            nearest = distance;
            found = id;
        }
    }
    return found;
}

bool PassZoneDoor(int door) {
    if (door >= kZoneDoorSecondState) {
        Service().passZoneDoor(door % kZoneDoorNumbers, 0);
        return true;
    }
    if (door >= kZoneDoorBase) {
        Service().passZoneDoor(door % kZoneDoorNumbers, 1);
        return true;
    }
    return false;
}

void OpenDoor(int door) {
    if (Service().online())
        Service().useDoor(door, kUseDoor);
    else
        WldSetDoorState(door, kToggleDoor, 0, 0.0f);
}

bool IsKeepPiece(const WorldPick& pick) {
    return pick.kind == kPickStructure && pick.number >= kFirstKeepPieceNumber && pick.number <= kLastKeepPieceNumber;
}

int KeepOfPick(const WorldPick& pick) { return (pick.number - kFirstKeepPieceNumber) / kKeepPieceNumbers; }
int PieceOfPick(const WorldPick& pick) { return (pick.number - kFirstKeepPieceNumber) % kKeepPieceNumbers; }
