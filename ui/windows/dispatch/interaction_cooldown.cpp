/*
 * Defines the shared cooldown counter, which starts at 0, with no wait pending.
 */
#include "ui/windows/dispatch/interaction_cooldown.h"

std::int32_t InteractionCooldown = 0;
