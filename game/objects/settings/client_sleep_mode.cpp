/*
 * Holds the sleep mode; a value outside 0..2 is ignored, others also go to the menu options.
 */
#include "game/objects/settings/client_sleep_mode.h"

#include "game/objects/settings/menu_options.h"

std::int32_t gClientSleepMode = kSleepWhenMinimised;

void SetClientSleepMode(int mode) {
    if (mode < kSleepWhenMinimised || mode > kSleepNever) return;
    gClientSleepMode = mode;
    MenuOptions().sleepMode = mode;
    SetMenuOption(kMenuPerformance, kPerformanceSleepItem, mode);
}
