#pragma once

// The engine's angle constants, in single precision; angles are radians.
inline constexpr float NI_PI = 3.14159265358979323846f;  // 4 atan(1) as a float
inline constexpr float NI_HALF_PI = NI_PI * 0.5f;
inline constexpr float NI_TWO_PI = 2.0f * NI_PI;
