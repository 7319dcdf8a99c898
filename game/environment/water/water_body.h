#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/object/object_ref.h"
#include "engine/render/geometry/ni_geometry.h"

class EMBMShader;
class ReflectionShader;
class RiverFlowShader;
class WaveShader;

// How the water bodies are drawn, from the player's water option.
enum WaterMode : std::int32_t {
    // Textured water with the wave or the flow shader.
    Classic = 0,
    // The reflection shader fed with the water detail object's texture.
    Reflective = 1,
    // The environment-bump shader with the reflection target and a bump map.
    Nerewyn = 2,
};

enum WaterKind : std::int32_t {
    River = 0,
    Lake = 1,
    KindO = 2,
    KindS = 3,
    Lava = 4,
    KindD = 5,
};

inline constexpr int kWaterBodyCount = 300;
inline constexpr int kMaxBankPoints = 64;
inline constexpr int kDefaultTesselation = 6;
inline constexpr int kRiverTesselation = 9;

struct BankPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// One entry of the river manager's table: a configured river, lake or lava
// flow, or an outside geometry registered as a water proxy.
struct WaterBody {
    WaterBody();
    ~WaterBody();
    WaterBody(const WaterBody&) = delete;
    WaterBody& operator=(const WaterBody&) = delete;

    bool inUse = false;
    bool isProxy = false;
    WaterKind kind = River;
    std::int32_t zoneSlot = 0;
    std::string name;
    std::string texture;
    // Configured bodies are built with their surface at z = -height.
    float height = 0.0f;
    std::uint32_t bankPointCount = 0;
    std::uint32_t columns = 0;
    std::int32_t flow = 0;
    std::array<BankPoint, kMaxBankPoints> left{};
    std::array<BankPoint, kMaxBankPoints> right{};
    float originX = 0.0f;
    float originY = 0.0f;
    std::uint32_t tesselation = kDefaultTesselation;
    bool extendPosX = false, extendNegX = false, extendPosY = false, extendNegY = false;
    ObjectRef<NiGeometry> geometry;
    // Tint for the reflection target: 225, 226, 146, 100 by default.
    float baseColour[4] = {};
    ObjectRef<ReflectionShader> reflectionShader;
    ObjectRef<WaveShader> waveShader;
    ObjectRef<RiverFlowShader> flowShader;
    ObjectRef<EMBMShader> bumpShader;
};

// The default tint of a body and of the reflection target.
inline constexpr float kDefaultBaseColour[4] = {225.0f / 255.0f, 226.0f / 255.0f, 146.0f / 255.0f, 100.0f / 255.0f};
