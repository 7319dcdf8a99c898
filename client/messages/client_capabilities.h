#pragma once

#include <cstdint>

inline constexpr int kClientCapabilitiesSize = 27;

// Fills the capability record of the world-join message: screen size,
// option and adapter bits, memory, content bits and the system version.
void BuildClientCapabilities(std::uint8_t* out);
