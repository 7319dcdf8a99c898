#pragma once

#include <array>
#include <cstdint>

// The feature records a zone carries besides its terrain: fog regions, river
// records of the classic water mode, boundary walls, point lights and zone
// jumps. Each zone slot owns one list of each.

inline constexpr int kFogShapes = 100;

struct FogRectangle {
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
};

struct FogCircle {
    float x = 0.0f, y = 0.0f, radius = 0.0f;
};

// sector.dat sections "forest" and "forest01".."forest09".
struct FogRegion {
    std::int32_t rectangleCount = 0;
    std::int32_t circleCount = 0;
    std::array<FogRectangle, kFogShapes> rectangles{};
    std::array<FogCircle, kFogShapes> circles{};
    std::int32_t red = 0, green = 0, blue = 0;
    std::int32_t fog = 0, clip = 0, transition = 0;
};

inline constexpr int kRiverBankPoints = 64;
inline constexpr int kRiverTextureSize = 64;

// Water kinds of river sections, by the first letter of their type.
enum RiverKind : std::int32_t {
    kRiverKindRiver = 0,
    kRiverKindLake = 1,
    kRiverKindOcean = 2,
    kRiverKindSwamp = 3,
    kRiverKindLava = 4,
    kRiverKindDeep = 5,
};

// sector.dat "river00".."river14" in the classic river mode.
struct RiverRecord {
    char texture[kRiverTextureSize] = {};
    char secondTexture[kRiverTextureSize] = {};
    std::int32_t height = 0;
    std::int32_t flow = 0;
    std::int32_t bankPointCount = 0;
    std::int32_t kind = 0;
    std::array<std::int16_t, kRiverBankPoints> leftX{}, leftY{}, rightX{}, rightY{};
};

inline constexpr int kBoundaryPoints = 100;
// The largest point count a bound.csv row may give (a closed segment adds one).
inline constexpr int kBoundaryMaxRowPoints = 98;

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
