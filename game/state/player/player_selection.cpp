#include "game/state/player/player_selection.h"

#include <cmath>

#include "game/figures/plates/name_plate_target.h"
#include "game/figures/plates/name_plates.h"
#include "game/state/notices/service_hooks.h"
#include "game/state/player/player_records.h"
#include "game/world/picking/line_of_sight.h"
#include "game/state/table/game_object_table.h"

namespace {

constexpr int kDeadTargetPlateKind = 8;

}  // namespace

PlayerSelection& Selection() {
    static PlayerSelection selection;
    return selection;
}

bool IsObjectVisible(int id) {
    const PlayerState* state = Player().state;
    if (state != nullptr && id == state->ownObjectId) return true;
    return IsGameObjectActive(id) && HasLineOfSightTo(id);
}

bool IsGroundTargetInRange() {
    const PlayerSelection& selection = Selection();
    const PlayerMotion* motion = Player().motion;
    return selection.groundTargetX != 0.0f && motion != nullptr &&
           std::fabs(selection.groundTargetX - motion->x) <= kGroundTargetRange &&
           std::fabs(selection.groundTargetY - motion->y) <= kGroundTargetRange;
}

void SetPlayerTarget(int object, int value) {
    // A rider's horse stands for its rider.
    if (object > 0 && GetGameObject(object).ownerRiderId != 0) object = static_cast<int>(GetGameObject(object).ownerRiderId);
    PlayerSelection& selection = Selection();
    const int old = selection.currentTarget;
    const GameObject& previous = GetGameObject(old);
    if (IsGameObjectActive(old) && previous.namePlate != 0) {
        if (previous.dead != 0) NamePlateSetKind(kDeadTargetPlateKind, previous.namePlate);
        NamePlateSetTargeted(previous.namePlate, false);
    }
    selection.currentTarget = object;
    if (object != 0) NamePlateSetTargeted(GetGameObject(object).namePlate, true);
    Service().sendTarget(object, value);
}
