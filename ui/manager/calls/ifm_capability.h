#pragma once

#include <cstdint>

// The interface byte that the capability record of the world join carries.
std::uint8_t IFM_CapabilityByte();
