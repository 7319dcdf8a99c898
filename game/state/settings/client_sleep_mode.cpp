/*
 * Applies a sleep mode to the live global, the loaded option words and the stored menu item
 * together.
 */
#include "game/state/settings/client_sleep_mode.h"

#include "game/state/settings/menu_options.h"

std::int32_t gClientSleepMode = kSleepWhenMinimised;

void SetClientSleepMode(int mode) {
    if (mode < kSleepWhenMinimised || mode > kSleepNever) return;
    gClientSleepMode = mode;
    MenuOptions().sleepMode = mode;
    // The mode doubles as the choice index, since that item's values are 0, 1, 2 in order.
    SetMenuOption(kMenuPerformance, kPerformanceSleepItem, mode);
}
