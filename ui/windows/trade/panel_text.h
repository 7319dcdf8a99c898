#pragma once

#include <cstdint>

// The colour of the texts the code-built trade windows draw: entry 0 of the
// pixel fonts' colour table, white.
inline constexpr int32_t kPanelTextColour = 0;
