#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math/ni_color.h"
#include "engine/core/math/ni_vec3.h"
#include "engine/core/object/object_ref.h"

class IniReader;
class NiNode;
class NiParticles;
class NiTexture;

// Small floating specks under water: dots born at random around a centre,
// moving, changing colour over their life and dying, read from a
// [particle_settings] section.

struct DotSettings {
    std::string texture;  // full path; empty when the key is missing
    std::uint16_t dots = 0;
    float dotRadius = 0.0f;
    float gravity = 0.0f;
    float velocity = 0.0f;
    float velocityVariation = 0.0f;
    float innerRadius = 0.0f;
    float outerRadius = 0.0f;
    float innerKillRadius = 0.0f;
    float outerKillRadius = 0.0f;
    int spawnChance = 0;
    int maxSpawnsPerUpdate = 0;
    int maxSpawnsEver = 0;
    float lifetime = 0.0f;
    float lifetimeVariation = 0.0f;
    float matureFactor = 0.0f;
    NiRGBA birthColour;
    NiRGBA matureColour;
    NiRGBA deathColour;
    int driftChance = 0;
    float driftAmount = 0.0f;
    float driftPeriod = 0.0f;
};

// False, with every setting 0, without the section.
bool ReadDotSettings(IniReader& reader, DotSettings& out);

// The colour at an age: birth to mature over the maturity time, mature to
// death over the rest of the life. Where a span is empty the colour is the
// one that span ends with.
NiRGBA DotColourAt(const DotSettings& settings, float age, float life);

class DotEffect {
public:
    explicit DotEffect(IniReader* reader);
    ~DotEffect();
    DotEffect(const DotEffect&) = delete;
    DotEffect& operator=(const DotEffect&) = delete;

    void Configure(IniReader* reader);
    void Build();
    void Update(float time);

    NiNode* Root() const { return root_; }
    NiParticles* Geometry() const { return geometry_; }
    int LivingDots() const;
    int BirthsSoFar() const { return births_; }
    const DotSettings& Settings() const { return settings_; }

private:
    struct Dot {
        bool alive = false;
        float birth = 0.0f;
        float life = 0.0f;
        float speed = 0.0f;
        NiVec3 direction;
    };

    void Spawn(Dot& dot, NiVec3& position, float time);

    ObjectRef<NiNode> root_;
    ObjectRef<NiParticles> geometry_;
    ObjectRef<NiTexture> texture_;
    DotSettings settings_;
    std::vector<Dot> dots_;
    int births_ = 0;
    float lastUpdate_ = 0.0f;
    float driftStart_ = 0.0f;
    NiVec3 previousRoot_;
    bool moved_ = false;
};
