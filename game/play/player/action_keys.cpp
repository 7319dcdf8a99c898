/*
 * Carries out the keys for the mount, the target and the group. Getting off, considering and
 * leaving attack mode are requests to the service, while target choices go straight to the
 * targeting functions. DismountKey and GroupMemberKeys test their own cells, so they can be called
 * every frame; the others act on every call, so the caller tests the key first.
 */
#include "game/play/player/action_keys.h"

#include "game/play/input/input_records.h"
#include "game/play/input/interface_hooks.h"
#include "game/play/mounts/player_mount.h"
#include "game/play/player/interaction_windows.h"
#include "game/play/player/player_actions.h"
#include "game/play/player/player_combat.h"
#include "game/play/player/targeting.h"
#include "game/state/notices/service_hooks.h"
#include "game/state/notices/system_line.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/picking/line_of_sight.h"
#include "game/world/status/status_display.h"
#include "game/world/zones/region_zones.h"

namespace {

constexpr int kDismountWaitMs = 1000;
// The value that marks a target message as a consider request.
constexpr int kConsiderFlag = 1;

}  // namespace

void DismountKey(const CommandInput& input) {
    PlayerControlTimers& timers = Session().controlTimers;
    // RunCommandKeys lowers this wait just before the call, so a key that stays set acts again
    // only once 1000 ms of frame time have run it down to 0.
    if (input[kCellJump] == 0 || timers.dismount != 0) return;
    const int mount = GetPlayerMount();
    if (mount == 0) return;
    if (GetGameObject(mount).kind == kCreatureKind) {
        ShowSystemLine("%s", "You try to dismount.");
        Service().leaveVehicle();
    } else if (IsMarchfallRegion() && IsPlayerVehicleSeatUnchecked()) {
        ShowSystemLine("%s", "To get off of this boat, type /disembark");
    } else {
        ShowSystemLine("%s", "You try to disembark.");
        Service().leaveVehicle();
    }
    // The boat hint starts the wait too, although nothing was sent; without it the line would
    // repeat each frame the key stays set.
    timers.dismount = kDismountWaitMs;
}

void ConsiderTarget() {
    const int target = Session().selection.currentTarget;
    if (target == 0) {
        ShowSystemLine("%s", "You must select a target to Consider!");
        return;
    }
    Service().sendTarget(target, kConsiderFlag);
}

void TargetLastAttacker() {
    // The attacker is kept by its server id, so it has to be looked up in the object table before
    // its sight can be tested or it can be targeted.
    const int attacker = FindObjectByServerId(Session().selection.lastAttacker);
    if (attacker == 0) {
        ShowSystemLine("%s", "Your last attacker is not in range.");
        return;
    }
    if (!HasLineOfSightTo(attacker)) {
        ShowSystemLine("%s", "Your last attacker is not visible.");
        return;
    }
    SetPlayerTarget(attacker);
    RefreshPlayerTargetDisplay();
    Session().controlTimers.targetCycling = kTargetCyclingMs;
}

void EscapeKey() {
    SetPlayerTarget(0);
    if (Combat().inCombat != 0) Service().requestAttackMode(0);
    // Forced, so the windows close even when the player stands still beside the former target.
    CloseInteractionWindows(true);
}

void GroupMemberKeys(const PlayerState& state, const CommandInput& input) {
    if (state.dead != 0) return;
    for (int cell = kCellFirstGroupMember; cell <= kCellLastGroupMember; ++cell) {
        if (input[cell] == 0) continue;
        // Members count from 0: the third group cell gives member 2. The return below lets the
        // lowest pressed cell win.
        const int member = cell - kCellFirstGroupMember;
        TargetObject(Interface().groupMemberObject(member), member);
        return;
    }
}
