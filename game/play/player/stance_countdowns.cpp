#include "game/play/player/stance_countdowns.h"

#include <cstdint>

#include "game/play/helpers/player_helpers.h"
#include "game/play/input/input_records.h"
#include "game/play/player/control_countdowns.h"
#include "game/play/player/player_combat.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object.h"

namespace {

// How often a riding player who may not ride here dismisses the summon.
constexpr std::int32_t kMountDismissRepeatMs = 1500;
constexpr int kNormalStance = 0;

void (*g_resetCombatStance)(int kind) = [](int) {};

// The repeat is lowered without a floor: the first dismissal comes on the
// frame after the countdown drops below 0.
void RepeatMountDismiss(const CommandInput& input) {
    std::int32_t& countdown = Session().controlTimers.mountDismiss;
    if (countdown < 0) {
        countdown = kMountDismissRepeatMs;
        DismissSummon();
    } else {
        countdown -= FrameMilliseconds(input);
    }
}

}  // namespace

void RunRidingAndStanceCountdowns(const GameObject* player, const CommandInput& input) {
    if (player != nullptr && player->ridingHorse != 0 && !CanSummonMount()) RepeatMountDismiss(input);
    std::int32_t& sheathDelay = Combat().sheathDelay;
    if (sheathDelay > 0) {
        LowerCountdowns(input, {&sheathDelay});
        if (sheathDelay == 0) ResetCombatStance(kNormalStance);
    }
}

void ResetCombatStance(int kind) { g_resetCombatStance(kind); }

void SetCombatStanceReset(void (*reset)(int kind)) {
    g_resetCombatStance = reset != nullptr ? reset : [](int) {};
}
