#pragma once

#include <cstdint>

namespace updater {

// Milliseconds of a steady clock; wraps around like a 32-bit tick count.
uint32_t TickCount();
void SleepMilliseconds(uint32_t milliseconds);

}  // namespace updater
