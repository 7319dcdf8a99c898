/*
 * Changes an object's stored state and carries the change over to its figure, held items, name
 * plate and sounds. The setters compare the request with what the record still holds from the
 * previous call, so old values must not be overwritten before the comparisons have run. The new
 * values then become the basis for the next call.
 */
#include "client/state/object_state.h"

#include "game/figures/objects/figure_display.h"
#include "game/figures/objects/held_items.h"
#include "game/figures/objects/object_animation.h"
#include "game/figures/plates/name_plates.h"
#include "game/play/mounts/player_mount.h"
#include "game/state/player/own_object.h"
#include "game/state/player/player_records.h"
#include "game/state/player/player_selection.h"
#include "game/state/records/record_accessors.h"
#include "game/state/table/game_object_table.h"
#include "sound/ambient/sound_emitter_grid.h"
#include "sound/system/sound_system.h"

namespace {

constexpr int kSpecialPoseState = 2;
constexpr int kRunningAction = 2;
constexpr int kOneShotAction = 23;
constexpr int kMountedAction = 24;
constexpr int kOneShotAnimation = 19;
constexpr int kStopRunningAnimation = 6;

constexpr float kCombatSoundSeconds = 10.0f;

// Adds or removes the render mode of one display bit and re-applies the
// held items when the bit changes (or always with force).
void ApplyDisplayBit(int object, int figure, int mode, bool was, bool now, bool force) {
    // With force an unchanged bit is applied again: was 1 and now 1 adds the mode once more, was 0
    // and now 0 removes it. Without force both cases do nothing.
    if (now && (!was || force)) {
        FigureSetRenderMode(figure, 1, mode);
        ApplyHeldItemsStateOn(object);
    } else if (!now && (was || force)) {
        FigureSetRenderMode(figure, 0, mode);
        ApplyHeldItemsStateOff(object);
    }
}

// Stores and applies the plate height of a stance from the monster column,
// scaled by the object's size percentage.
void ApplyStancePlateHeight(GameObject& record, int column) {
    const MonsterRecord& monster = GetMonsterRecord(record.monsterId);
    // The combat column decides for both stances: when it is 0 the height stays as it is, even on
    // leaving combat, where another column supplies the value.
    if (monster.column[MonsterRecord::kCombatPlateHeightColumn] == 0) {
        return;
    }
    // A column value of 120 at 150 percent gives 120 * 150 / 100 = 180. Multiplying first keeps
    // the fraction, and 64 bits keep the product from overflowing.
    const std::int64_t height = std::int64_t{monster.column[static_cast<std::size_t>(column)]} *
                                record.scalePercent / 100;
    if (record.namePlate != 0 && record.figureId != 0) {
        FigureSetOffsetHeight(record.figureId, static_cast<float>(height));
    }
    record.plateHeight = static_cast<std::int16_t>(height);
}

void RefreshStanceFigure(int object, int figure) {
    GameObjectAttachHeldItems(object);
    FigureShow(figure);
    FigureRefreshProperties(figure);
    FigureRefreshEffects(figure);
}

}  // namespace

int SetObjectStateBits(int object, int bit1, int bit2, bool force) {
    GameObject& record = GetGameObject(object);
    // In the special pose the figure is left alone but the bits are still stored, so a later call
    // with the same bits needs force to bring the figure in line.
    if (record.displayState != kSpecialPoseState) {
        ApplyDisplayBit(object, record.figureId, 1, record.displayBit1 != 0, bit1 != 0, force);
        ApplyDisplayBit(object, record.figureId, 2, record.displayBit2 != 0, bit2 != 0, force);
    }
    // Stored after the calls above, which need the old bits to see a change.
    record.displayBit1 = static_cast<std::int16_t>(bit1 != 0);
    record.displayBit2 = static_cast<std::int16_t>(bit2 != 0);
    return 1;
}

int SetObjectCombatStance(int object, bool on) {
    GameObject& record = GetGameObject(object);
    if (on && record.combatStance == 0) {
        record.combatStance = 1;
        RefreshStanceFigure(object, record.figureId);
        ApplyStancePlateHeight(record, MonsterRecord::kCombatPlateHeightColumn);
        if (record.kind == kPlayerFigureKind) {
            SetEmitterFlags(object, kEmitterFighting);
        }
    } else if (!on && record.combatStance != 0) {
        record.combatStance = 0;
        RefreshStanceFigure(object, record.figureId);
        ApplyStancePlateHeight(record, MonsterRecord::kSizeColumn);
        if (record.kind == kPlayerFigureKind) {
            ClearEmitterFlags(object, kEmitterFighting);
            // The fighting flag goes at once, while the combat sound is kept alive for 10 seconds.
            KeepEmitterSoundAlive(kEmitterInCombat, object, kCombatSoundSeconds);
        }
    }
    return 1;
}

int SetObjectActionState(int object, int state) {
    GameObject& record = GetGameObject(object);
    if (state == 1 && record.terrainOnly != 0) {
        state = 0;
    }
    // Overrides whatever was asked for, including the one-shot action, so it has to come before
    // that test.
    if (GetPlayerMount() != 0 && IsPlayersOwnObject(object)) {
        state = kMountedAction;
    }
    if (state == kOneShotAction) {
        // The flag keeps repeated requests from restarting the animation: 23, 23 plays it once,
        // while 23, 0, 23 plays it twice. The posture stored for 23 is 0.
        if (record.action23Flag == 0) {
            GameObjectPlayAnimation(object, kOneShotAnimation, 0, 0, 0);
        }
        record.action23Flag = 1;
        state = 0;
    } else {
        record.action23Flag = 0;
    }
    // The posture still holds the previous state here, so this catches the change out of running,
    // and only for an object that stands still.
    if (record.posture == kRunningAction && state != kRunningAction && record.speed == 0.0f) {
        GameObjectPlayAnimation(object, kStopRunningAnimation, 0, 0, 0);
    }
    if (state != kMountedAction) {
        // Leaving a mount also clears the rider on the mount's own record, which would otherwise
        // still point here. Only a positive id is looked up as an object. The vehicle seat is
        // released only when there was no mount.
        if (record.mountId != 0) {
            if (record.mountId > 0) {
                GetGameObject(record.mountId).riderId = 0;
            }
            record.mountId = 0;
        } else if (record.vehicleId != 0) {
            record.vehicleId = 0;
            record.seatIndex = 0;
        }
    }
    // The plate height follows the new state, so the state is stored first.
    record.posture = static_cast<std::int16_t>(state);
    UpdateNamePlateHeight(object);
    return 1;
}
