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

// What snow and rain share: the root that the sky places, the geometry of
// `count` particles under it, the share of them shown and the time of the
// last update that moved them.
class FallingParticles {
public:
    NiNode* Root() const { return root_; }
    std::uint16_t Count() const { return count_; }
    std::uint16_t ActiveCount() const { return active_; }
    // Shows trunc(count x fraction) particles; 0 blanks and hides them all.
    void SetDensity(float fraction);

protected:
    FallingParticles();
    ~FallingParticles();
    FallingParticles(const FallingParticles&) = delete;
    FallingParticles& operator=(const FallingParticles&) = delete;

    // Drops the geometry and makes room for count particles.
    void Reset(std::uint16_t count);
    // The new geometry under the root, waiting for its first update.
    void Attach(NiGeometry* geometry);
    // The step since the last update (at least 10 ms), with the flags of
    // the particles shown: first `active` set, then cleared under shelters
    // (every second point of `points` when everySecond). False when there is
    // nothing to move yet.
    bool Begin(float time, int points, bool everySecond, float& dt);

    ObjectRef<NiNode> root_;
    ObjectRef<NiGeometry> geometry_;
    std::uint16_t count_ = 0;
    std::uint16_t active_ = 0;
    float lastUpdate_ = 0.0f;
    std::vector<std::uint8_t> visible_;
};

class SnowEffect : public FallingParticles {
public:
    explicit SnowEffect(IniReader* reader);
    ~SnowEffect();
    void Configure(IniReader* reader);
    void Build();
    void Update(float time);

    NiParticles* Geometry() const;
    const SnowSettings& Settings() const { return settings_; }

private:
    ObjectRef<NiTexture> texture_;
    SnowSettings settings_;
    float driftStart_ = 0.0f;
};

class RainEffect : public FallingParticles {
public:
    explicit RainEffect(IniReader* reader);
    ~RainEffect();
    void Configure(IniReader* reader);
    void Build();
    void Update(float time);

    NiLines* Geometry() const;
    const RainSettings& Settings() const { return settings_; }

private:
    RainSettings settings_;
};
