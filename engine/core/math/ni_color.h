#pragma once

class NiObjectStream;

// Colours of three and four float channels.
struct NiColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;

    static const NiColor BLACK;
    static const NiColor WHITE;

    constexpr bool operator==(const NiColor& o) const { return r == o.r && g == o.g && b == o.b; }

    // The stream form: the floats in order, little-endian.
    void Read(NiObjectStream& kStream);
    void Write(NiObjectStream& kStream) const;

    // The viewer line "name = (r,g,b)", a new heap text (delete[]).
    char* Describe(const char* pcName) const;
};

struct NiRGBA {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // The engine's default colour, opaque black.
    static const NiRGBA DEFAULT;

    constexpr bool operator==(const NiRGBA& o) const
    {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }

    // The stream form: the floats in order, little-endian.
    void Read(NiObjectStream& kStream);
    void Write(NiObjectStream& kStream) const;
};

inline constexpr NiColor NiColor::BLACK{0.0f, 0.0f, 0.0f};
inline constexpr NiColor NiColor::WHITE{1.0f, 1.0f, 1.0f};
inline constexpr NiRGBA NiRGBA::DEFAULT{0.0f, 0.0f, 0.0f, 1.0f};
