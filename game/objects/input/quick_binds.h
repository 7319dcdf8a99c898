#pragma once

#include <array>
#include <cstdint>

// The quick binds: keys bound to quickbar slots, 320 entries.

inline constexpr int kQuickBindCount = 320;

struct QuickBind {
    std::int32_t key = 0;
    std::int32_t mask = 0;
    std::int32_t bank = 0;      // 1..10
    std::int32_t slot = 0;      // 0..9
    std::int32_t quickbar = 0;  // 0..2
    std::uint8_t disabled = 0;
};

using QuickBindTable = std::array<QuickBind, kQuickBindCount>;
QuickBindTable& QuickBinds();
