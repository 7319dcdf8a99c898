/*
 * Writes display bits, combat stance and action state straight into the object's table record,
 * keeping mount and vehicle links in step with the action.
 */
#include "client/session/object_state.h"

#include "game/objects/table/game_object_table.h"

namespace {

constexpr int kOneShotAction = 23;
constexpr int kMountedAction = 24;

}  // namespace

int SetObjectStateBits(int object, int bit1, int bit2, bool) {
    GameObject& record = GetGameObject(object);
    record.displayBit1 = static_cast<std::int16_t>(bit1 != 0);
    record.displayBit2 = static_cast<std::int16_t>(bit2 != 0);
    return 1;
}

int SetObjectCombatStance(int object, bool on) {
    GameObject& record = GetGameObject(object);
    if ((record.combatStance != 0) != on) {
        record.combatStance = static_cast<std::int16_t>(on);
    }
    return 1;
}

int SetObjectActionState(int object, int state) {
    GameObject& record = GetGameObject(object);
    if (state == 1 && record.terrainOnly != 0) {
        state = 0;
    }
    // Action 23 is kept as a flag and not as a posture: the state becomes 0, which also ends a
    // mount or seat below.
    if (state == kOneShotAction) {
        record.action23Flag = 1;
        state = 0;
    } else {
        record.action23Flag = 0;
    }
    if (state != kMountedAction) {
        // The mount's riderId is cleared first, because mountId is needed to find the mount's
        // record.
        if (record.mountId > 0) {
            GetGameObject(record.mountId).riderId = 0;
            record.mountId = 0;
        } else if (record.vehicleId != 0) {
            record.vehicleId = 0;
            record.seatIndex = 0;
        }
    }
    record.posture = static_cast<std::int16_t>(state);
    return 1;
}
