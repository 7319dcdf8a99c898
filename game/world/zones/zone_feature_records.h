#pragma once

#include <array>
#include <cstdint>

// The feature records a zone carries besides its terrain: boundary walls,
// point lights and zone jumps. Each zone slot owns one list of each.

inline constexpr int kBoundaryPoints = 100;

// bound.csv: one wall line.
struct BoundarySegment {
    std::int32_t count = 0;
    std::int32_t closed = 0;
    std::array<std::int32_t, kBoundaryPoints> x{}, y{};
};

// lights.csv: a point light with its light definition.
struct ZoneLight {
    std::int32_t x = 0, y = 0, z = 0;
    std::int32_t definition = 0;
};

// zonejump.csv: a vertical rectangle between two heights.
struct ZoneJump {
    std::int32_t x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    std::int32_t z1 = 0, z2 = 0;
    std::int32_t number = 0;
    std::int32_t contentLevel = 0;
    std::int32_t housing = 0;
};
