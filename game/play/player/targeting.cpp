#include "game/play/player/targeting.h"

#include "game/figures/plates/name_plate_target.h"
#include "game/figures/plates/name_plates.h"
#include "game/play/player/interaction_windows.h"
#include "game/state/helpers/graves.h"
#include "game/state/motion/object_distance.h"
#include "game/state/notices/service_hooks.h"
#include "game/state/notices/system_line.h"
#include "game/state/player/player_session.h"
#include "game/state/relations/object_relations.h"
#include "game/state/table/game_object_table.h"
#include "game/world/picking/line_of_sight.h"

namespace {

constexpr int kMainName = kObjectName;
constexpr int kDeadTargetPlateKind = 8;

int PlayerObject() {
    const PlayerState* state = Session().records.state;
    return state != nullptr ? state->ownObjectId : 0;
}

int DistanceToPlayer(int slot) {
    const PlayerMotion* motion = Session().records.motion;
    if (motion == nullptr) return 0;
    const GameObject& object = GetGameObject(slot);
    return Distance2D(static_cast<float>(static_cast<int>(object.x)) - static_cast<float>(static_cast<int>(motion->x)),
                      static_cast<float>(static_cast<int>(object.y)) - static_cast<float>(static_cast<int>(motion->y)));
}

}  // namespace

bool IsSelectableByFilter(int slot, int filter) {
    if (slot <= 0 || !IsGameObjectActive(slot)) return false;
    const bool player = slot == PlayerObject();
    const GameObject& object = GetGameObject(slot);
    if (object.ownerRiderId != 0) return false;
    switch (filter) {
        case kTargetEnemy: return !player && IsEnemyObject(slot);
        case kTargetFriend: return player || IsFriendlyObject(slot);
        case kTargetObject:
            return !player && IsNotGrave(slot) && HasGameObjectName(kMainName, slot);
        case kTargetLoot:
            return !player && IsNotGrave(slot) && HasGameObjectName(kMainName, slot) && object.graveFlagA != 0 &&
                   object.graveFlagB != 0;
        default: return false;
    }
}

int FindNearestTarget(int range, int after, int filter) {
    const int floor = after >= 1 ? DistanceToPlayer(after) : 0;
    int found = 0;
    const std::int32_t highest = GameObjectHighestUsed();
    for (std::int32_t slot = 1; slot < highest; ++slot) {
        if (slot == after || !IsSelectableByFilter(slot, filter)) continue;
        const int distance = DistanceToPlayer(slot);
        if (distance >= floor && distance <= range && IsObjectVisible(slot)) {
            range = distance;
            found = slot;
        }
    }
    return found;
}

void CycleTarget(int range, int filter, const char* failText) {
    PlayerControlTimers& timers = Session().controlTimers;
    const int current = Session().selection.currentTarget;
    if (!IsSelectableByFilter(current, filter)) timers.targetCycling = 0;
    int found = timers.targetCycling > 0 ? FindNearestTarget(range, current, filter) : 0;
    if (found == 0) found = FindNearestTarget(range, 0, filter);
    if (found != 0) {
        SetPlayerTarget(found);
        timers.targetCycling = kTargetCyclingMs;
        return;
    }
    SetPlayerTarget(0);
    ShowSystemLine("%s", failText);
}

bool DropInvalidTarget() {
    const int target = Session().selection.currentTarget;
    if (target == 0) return false;
    const GameObject& object = GetGameObject(target);
    const bool targetKind = object.kind == kGroundObjectKind || object.kind == kCreatureKind ||
                            object.kind == kPlayerFigureKind || target == PlayerObject();
    if (IsGameObjectActive(target) && targetKind) return false;
    Service().leaveAttackMode();
    SetPlayerTarget(0);
    return true;
}

int MapDraggedSlotKind(int windowKind) {
    struct Pair {
        int in, out;
    };
    static constexpr Pair kKinds[] = {
        {2, 1},   {4, 28},  {8, 2},   {9, 5},   {10, 3},  {11, 10}, {13, 8},  {14, 9},  {15, 11}, {16, 6},
        {17, 7},  {22, 4},  {34, 12}, {35, 13}, {36, 14}, {37, 15}, {43, 20}, {44, 21}, {45, 22}, {50, 23},
        {52, 24}, {55, 25}, {57, 27}, {60, 29}, {63, 43}, {82, 33}, {83, 31}, {84, 32}, {85, 34}, {86, 35},
        {87, 36}, {90, 39}, {91, 38}, {92, 40}, {93, 41}, {94, 37}, {102, 42},
    };
    for (const Pair& pair : kKinds)
        if (pair.in == windowKind) return pair.out;
    return windowKind;
}

int GetLevelBand(int a, int b) {
    if (b >= a + 50) return -3;
    if (b >= a + 20) return 3;
    if (b >= a + 1) return 2;
    if (b >= a - 10) return 1;
    if (b >= a - 30) return 0;
    if (b >= a - 49) return -1;
    return -2;
}

bool IsObjectVisible(int id) {
    const PlayerState* state = Session().records.state;
    if (state != nullptr && id == state->ownObjectId) return true;
    return IsGameObjectActive(id) && HasLineOfSightTo(id);
}

void SetPlayerTarget(int object, int value) {
    // A rider's horse stands for its rider.
    if (object > 0 && GetGameObject(object).ownerRiderId != 0) object = static_cast<int>(GetGameObject(object).ownerRiderId);
    PlayerSelection& selection = Session().selection;
    const int old = selection.currentTarget;
    const GameObject& previous = GetGameObject(old);
    if (IsGameObjectActive(old) && previous.namePlate != 0) {
        if (previous.dead != 0) NamePlateSetKind(kDeadTargetPlateKind, previous.namePlate);
        NamePlateSetTargeted(previous.namePlate, false);
    }
    selection.currentTarget = object;
    if (object != 0) NamePlateSetTargeted(GetGameObject(object).namePlate, true);
    if (object != old) {
        CloseInteractionWindows(true);
        if (object != 0 && InteractingWithTarget()) CloseWindowsOnTargetChange();
    }
    Service().sendTarget(object, value);
}
