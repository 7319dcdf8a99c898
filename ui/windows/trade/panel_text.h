#pragma once

#include <cstdint>

// The colour of the texts the code-built trade windows draw.
inline constexpr int32_t kPanelTextColour = 0xFFFFFF;
