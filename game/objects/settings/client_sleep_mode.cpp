#include "game/objects/settings/client_sleep_mode.h"

std::int32_t gClientSleepMode = kSleepWhenMinimised;
