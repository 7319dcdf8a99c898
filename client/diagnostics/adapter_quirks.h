#pragma once

#include <cstdint>

// Adapter quirk bits by vendor and device id, tested by the figure, shadow,
// water and render code.

// The quirk bits of an adapter as a 32-bit mask.
std::uint32_t AdapterQuirkBits(std::uint32_t vendorId, std::uint32_t deviceId, const char* description);
// Sets the bits of the mask in the process's quirk set.
void SetAdapterQuirks(std::uint32_t bits);
bool TestAdapterQuirk(int bit);
