#pragma once

#include <array>
#include <cstdint>

// The region-wide light definitions the zones' point lights name.

inline constexpr int kLightDefinitions = 256;

struct LightDefinition {
    std::uint8_t red = 0, green = 0, blue = 0;
    // Non-zero: quadratic attenuation over the range, else linear.
    std::uint8_t flag = 0;
    std::uint16_t value = 0;
    std::uint16_t range = 0;
};
