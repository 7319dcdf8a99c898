#pragma once

#include <cstdint>

// The end of an object on the service's word.

// Time in ms a corpse or a destroyed object stays before it is removed.
inline constexpr std::int32_t kCorpseTime = 20000;

// A creature with a figure becomes a corpse that sinks and is removed when
// its timer ends; a destroyed object whose row marks it destructible stays
// for the same time with its passengers set down; anything else is removed.
void KillGameObject(std::int32_t id);
