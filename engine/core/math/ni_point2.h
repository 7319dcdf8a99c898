#pragma once

class NiObjectStream;

// Two floats: a texture coordinate (u, v).
struct NiPoint2 {
    float u = 0.0f;
    float v = 0.0f;

    constexpr bool operator==(const NiPoint2& o) const { return u == o.u && v == o.v; }

    // The stream form: the floats in order, little-endian.
    void Read(NiObjectStream& kStream);
    void Write(NiObjectStream& kStream) const;
};
