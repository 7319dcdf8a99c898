#pragma once

// A viewport on the render target: left, right, top and bottom as fractions
// of the target, top above bottom.
struct NiPortRect {
    float m_left = 0.0f;
    float m_right = 1.0f;
    float m_top = 1.0f;
    float m_bottom = 0.0f;

    bool operator==(const NiPortRect&) const = default;
};
