#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math/ni_color.h"
#include "engine/core/object/object_ref.h"

class IniReader;
class NiGeometry;
class NiLines;
class NiNode;
class NiParticles;
class NiTexture;

// Snow and rain: a cylinder of particles around the viewer between an inner
// and an outer radius that fall from a ceiling to a floor and start again at
// the ceiling. The sky sets the share of particles shown and the time.

struct FallingRing {
    float velocity = 0.0f;
    float ceiling = 0.0f;
    float floor = 0.0f;
    float innerRadius = 0.0f;
    float outerRadius = 0.0f;
};

struct SnowSettings {
    std::uint16_t flakes = 0;
    float flakeRadius = 0.0f;
    FallingRing ring;
    NiRGBA colour;
    std::string texture;  // full path; empty when the key is missing
    int driftChance = 0;
    float driftAmount = 0.0f;
    float driftPeriod = 0.0f;
};

inline constexpr int kMaxRainDrops = 32767;

struct RainSettings {
    std::uint16_t drops = 0;
    float dropLength = 0.0f;
    FallingRing ring;
    NiRGBA topColour;
    NiRGBA bottomColour;
};

// The [snow] and [rain] sections of a sky file (with [main]'s data path);
// false, with every value 0, when a section or [main] is missing.
bool ReadSnowSettings(IniReader& reader, SnowSettings& out);
bool ReadRainSettings(IniReader& reader, RainSettings& out);

class SnowEffect {
public:
    explicit SnowEffect(IniReader* reader);
    ~SnowEffect();
    SnowEffect(const SnowEffect&) = delete;
    SnowEffect& operator=(const SnowEffect&) = delete;
    void Configure(IniReader* reader);
    void Build();
    void SetDensity(float fraction);
    void Update(float time);

    NiNode* Root() const { return root_; }
    NiParticles* Geometry() const { return geometry_; }
    std::uint16_t Count() const { return count_; }
    std::uint16_t ActiveCount() const { return active_; }
    const SnowSettings& Settings() const { return settings_; }

private:
    ObjectRef<NiNode> root_;
    ObjectRef<NiParticles> geometry_;
    ObjectRef<NiTexture> texture_;
    SnowSettings settings_;
    std::uint16_t count_ = 0;
    std::uint16_t active_ = 0;
    float lastUpdate_ = 0.0f;
    float driftStart_ = 0.0f;
    std::vector<std::uint8_t> visible_;
};

class RainEffect {
public:
    explicit RainEffect(IniReader* reader);
    ~RainEffect();
    RainEffect(const RainEffect&) = delete;
    RainEffect& operator=(const RainEffect&) = delete;
    void Configure(IniReader* reader);
    void Build();
    void SetDensity(float fraction);
    void Update(float time);

    NiNode* Root() const { return root_; }
    NiLines* Geometry() const { return geometry_; }
    std::uint16_t Count() const { return count_; }
    std::uint16_t ActiveCount() const { return active_; }
    const RainSettings& Settings() const { return settings_; }

private:
    ObjectRef<NiNode> root_;
    ObjectRef<NiLines> geometry_;
    RainSettings settings_;
    std::uint16_t count_ = 0;
    std::uint16_t active_ = 0;
    float lastUpdate_ = 0.0f;
    std::vector<std::uint8_t> visible_;
};
