/*
 * Turns an object's movement into a posture with its action, and a posture into the way its
 * playing rate is set. The seated mode and the modes of the table decide first; otherwise speed or
 * a running countdown leads to the moving postures, and a still object to the standing ones.
 * Within each group the order of the tests is the priority. Nothing is stored here, so the same
 * input gives the same answer.
 */
#include "game/figures/objects/object_posture.h"

#include "game/figures/objects/held_item_rows.h"
#include "game/figures/objects/held_items.h"
#include "game/state/table/game_object_table.h"

namespace {

// Actions with a fixed meaning.
constexpr int kWalkAction = 0;
constexpr int kBackwardAction = 1;
constexpr int kRunAction = 2;
constexpr int kIdleAction = 8;
constexpr int kTurnLeftAction = 11;
constexpr int kTurnRightAction = 12;
constexpr int kSpecialStandAction = 20;
constexpr int kSwimAction = 28;
constexpr int kFastRunAction = 126;
constexpr int kUnarmedStance = 4;

constexpr float kRunSpeed = 86.0f;
constexpr float kFastRunSpeed = 251.0f;

struct ModePosture {
    int iMode;
    Posture ePosture;
    int iAction;
};
// Modes other than normal (0 and 6) and seated.
constexpr ModePosture kModePostures[] = {
    {1, kSwimPosture, kSwimAction}, {2, kJumpPosture, 5}, {3, kAirPosture, 5},  {4, kAirPosture, 7},
    {21, kAirPosture, kRunAction},  {5, kAirPosture, 7},  {7, kClimbPosture, 10}, {11, kDeadPosture, 9},
};

// Thresholds are tested from fast to slow and include their own value: 86 runs, 85 walks. At 251
// or more without permission for the fast run, the object falls through to the ordinary run.
PostureStep Moving(const MovementInput& kInput)
{
    if (kInput.bSubmergedCreature)
        return {kSwimPosture, kSwimAction};
    if (kInput.fSpeed >= kFastRunSpeed && kInput.bFastRunAllowed)
        return {kFastRunPosture, kFastRunAction};
    if (kInput.fSpeed >= kRunSpeed)
        return {kRunPosture, kRunAction};
    // A running countdown keeps the walk even at speed 0 or below. What remains for the last
    // return is a negative speed without a countdown.
    if (kInput.fSpeed > 0.0f || kInput.iCountdownMs != 0)
        return {kWalkPosture, kWalkAction};
    return {kBackwardPosture, kBackwardAction};
}

// Turning comes before all else, so an object turning on the spot shows the turn even with weapons
// drawn. The combat stance is left for one that does none of the above.
PostureStep Standing(const MovementInput& kInput, const GameObject& kObject)
{
    if (kInput.bTurnLeft)
        return {kTurnLeftPosture, kTurnLeftAction};
    if (kInput.bTurnRight)
        return {kTurnRightPosture, kTurnRightAction};
    if (kInput.bSpecialStand)
        return {kSpecialStandPosture, kSpecialStandAction};
    if (kInput.bSubmergedCreature)
        return {kSwimPosture, kSwimAction};
    if (!kInput.bWeaponsDrawn)
        return {kIdlePosture, kIdleAction};
    // The stance depends on the held weapon, so its action is looked up rather than fixed, and
    // only this result sets the third member.
    return {kCombatPosture, CombatStanceAction(kObject), true};
}

}  // namespace

int CombatStanceAction(const GameObject& kObject)
{
    struct KindAction {
        int iWeaponKind;
        int iAction;
    };
    constexpr KindAction kStances[] = {{2, 5}, {3, 6}, {4, 14}, {5, 7}, {6, 21}, {13, 104}, {14, 113}};
    int iKind = 0;
    // Slot A is asked before slot B, and the first one holding an item decides. Slot numbers
    // outside the held slots count as empty.
    for (const int iSlot : {kObject.activeSlotA, kObject.activeSlotB}) {
        if (iSlot < 0 || iSlot >= kHeldSlots || kObject.heldItems[iSlot] == 0)
            continue;
        iKind = GetHeldItemRow(kObject.heldItems[iSlot]).weaponKind;
        break;
    }
    // Weapon kind 3 gives action 6. Empty hands leave kind 0, which has no row, so they get the
    // unarmed stance, as does a weapon of an unlisted kind.
    for (const KindAction& kStance : kStances) {
        if (kStance.iWeaponKind == iKind)
            return kStance.iAction;
    }
    return kUnarmedStance;
}

PostureStep ResolvePosture(const MovementInput& kInput, const GameObject& kObject)
{
    if (kInput.iMode == kSeatedMode)
        return {kSeatedPosture, kIdleAction};
    for (const ModePosture& kEntry : kModePostures) {
        if (kEntry.iMode == kInput.iMode)
            return {kEntry.ePosture, kEntry.iAction};
    }
    // Modes without a table row, such as 0 and 6, arrive here and are told apart by movement
    // alone.
    if (kInput.fSpeed != 0.0f || kInput.iCountdownMs != 0)
        return Moving(kInput);
    return Standing(kInput, kObject);
}

// Takes a plain number, and postures without a case get the default rate. The backward row has
// negative numbers to match the negative speeds that Moving sends there.
PostureRate GetPostureRate(int iPosture)
{
    switch (iPosture) {
    case kClimbPosture:
        return {AnimRateMode::SecondSpeed};
    case kWalkPosture:
        return {AnimRateMode::Speed, 75, 50, 99999, true};
    case kBackwardPosture:
        return {AnimRateMode::Speed, 75, -99999, -50, true};
    case kRunPosture:
        return {AnimRateMode::Speed, 150, 50, 300, true};
    case kFastRunPosture:
        return {AnimRateMode::Speed, 250, 250, 300, true};
    case kTurnLeftPosture:
    case kTurnRightPosture:
        return {AnimRateMode::Speed, 75, 80, 80, true};
    case kSwimPosture:
        return {AnimRateMode::Swim, 0, 50, 300, true};
    case kSeatedPosture:
    case kMountPacePosture:
        return {AnimRateMode::MountSpeed, 0, -99999, 300};
    default:
        return {};
    }
}
