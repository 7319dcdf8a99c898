#include "game/play/player/player_actions.h"

#include "game/play/mounts/player_mount.h"
#include "game/play/player/player_combat.h"
#include "game/play/player/player_pet.h"
#include "game/play/player/targeting.h"
#include "game/state/notices/service_hooks.h"
#include "game/state/notices/system_line.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/status/status_display.h"
#include "util/string_table.h"

namespace {

constexpr int kAttackModeToggleMs = 500;
constexpr int kCompassModes = 3;

void Refuse(const char* defaultText, int textId) { ShowSystemLine("%s", GetGameText(defaultText, textId)); }

}  // namespace

void ToggleSitting() {
    const PlayerState* state = Session().records.state;
    if (state == nullptr) return;
    // The sitting action leaves its one-shot mark on the object while it lasts.
    const bool sits = IsGameObjectActive(state->ownObjectId) && GetGameObject(state->ownObjectId).action23Flag != 0;
    Service().sendSit(sits ? 0 : 1);
}

void ToggleAttackMode() {
    const PlayerState* state = Session().records.state;
    if (state != nullptr && state->dead != 0) {
        Refuse("You can't enter combat mode while dead!", 1063);
        return;
    }
    PlayerControlTimers& timers = Session().controlTimers;
    if (timers.combatToggle != 0) {
        Refuse("You must wait one second to toggle your attack mode!", 1062);
        return;
    }
    if (GetPlayerMount() != 0) {
        Refuse("You can't enter combat mode while on a horse or boat!", 1357);
        return;
    }
    timers.combatToggle = kAttackModeToggleMs;
    Service().requestAttackMode(Combat().inCombat != 0 ? 0 : 1);
}

int StepCompassMode() {
    PlayerViewChoices& choices = Session().viewChoices;
    choices.compassMode = (choices.compassMode + 1) % kCompassModes;
    return choices.compassMode;
}

void TargetObject(int object, int value) {
    if (object <= 0) return;
    SetPlayerTarget(object, value);
    RefreshPlayerTargetDisplay();
}

void TargetPet() { TargetObject(PlayerPet().object, 0); }
