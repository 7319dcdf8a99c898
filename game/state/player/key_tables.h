#pragma once

#include <array>
#include <cstdint>

inline constexpr int kKeyTableSize = 256;

// The state of every key by keyboard scan code, as the key messages leave it
// for the per-frame input snapshot. Times are in 0.1 ms.
struct KeyTables {
    std::array<std::int32_t, kKeyTableSize> down{};
    std::array<std::int32_t, kKeyTableSize> pressedLatch{};
    std::array<std::uint32_t, kKeyTableSize> pressTime{};
    std::array<std::uint32_t, kKeyTableSize> heldTime{};
    std::uint8_t lastPressed = 0;
};
