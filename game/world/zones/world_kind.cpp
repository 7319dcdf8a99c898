/*
 * Defines the shared world kind, which starts as no world.
 */
#include "game/world/zones/world_kind.h"

std::int32_t gWorldKind = kWorldNone;
