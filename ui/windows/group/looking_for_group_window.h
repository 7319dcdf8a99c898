#pragma once

#include <cstdint>

// The group finder window's part of the group search messages (codes 132
// and 133).

inline constexpr int kGroupSearchMessageSize = 124;

class LookingForGroupWindow {
public:
    // Copies the realm and class choices into the search message.
    static void GetClassFilter(std::uint8_t (&message)[kGroupSearchMessageSize]);
    // Copies the other search filters (options and level range) into it.
    static void GetSearchFilter(std::uint8_t (&message)[kGroupSearchMessageSize]);
};
