#pragma once

#include <cstdint>

// A point or an offset in pixels.
struct UIPoint {
    int32_t x = 0;
    int32_t y = 0;

    constexpr bool operator==(const UIPoint&) const = default;
    constexpr UIPoint operator-(const UIPoint& o) const { return {x - o.x, y - o.y}; }
    constexpr UIPoint operator+(const UIPoint& o) const { return {x + o.x, y + o.y}; }
};

struct UISize {
    int32_t width = 0;
    int32_t height = 0;

    constexpr bool operator==(const UISize&) const = default;
};

// A rectangle in the order top, left, bottom, right; left and top inclusive,
// right and bottom exclusive.
struct UIRect {
    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;

    constexpr bool Contains(const UIPoint& p) const { return left <= p.x && p.x < right && top <= p.y && p.y < bottom; }
    constexpr bool operator==(const UIRect&) const = default;
};
