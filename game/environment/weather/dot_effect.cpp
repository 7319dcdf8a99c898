/*
 * Simulates a cloud of dots around a root node, with each dot tied to one vertex: index i in dots_
 * is also index i in the position and colour arrays. Configure reads the settings, and Build then
 * makes the geometry at its full size with nothing alive. Update takes an absolute time, revives
 * dead entries, moves and colours the living and hides the dead by colour, so the vertex count
 * stays fixed until the next Build.
 */
#include "game/environment/weather/dot_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_texture_slot.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_particles.h"
#include "engine/render/geometry/ni_particles_data.h"
#include "engine/render/texture/ni_texture.h"
#include "game/environment/sky/sky_mesh.h"
#include "game/environment/sky/sky_properties.h"
#include "game/environment/sky/sky_textures.h"
#include "game/environment/sky/sky_values.h"
#include "platform/runtime/crt_rand.h"
#include "util/ini/ini_reader.h"

namespace {

constexpr float kMinimumStep = 0.01f;
constexpr float kTwoPi = 6.28318f;
constexpr float kBoundRadius = 1000.0f;
constexpr NiRGBA kDead{0.0f, 0.0f, 0.0f, 0.0f};
constexpr int kTextSize = 80;

float Unit() { return static_cast<float>(CrtRand()) / kCrtRandMax; }
float Sign() { return CrtRand() % 2 != 0 ? 1.0f : -1.0f; }
// A random change of either sign: 10 with a factor of 0.2 gives -2 to 2.
float Variation(float value, float factor) { return Sign() * Unit() * value * factor; }

NiVec3 RandomDirection() {
    const float x = Sign() * Unit();
    const float y = Sign() * Unit();
    const float z = Sign() * Unit();
    return {x, y, z};
}

NiVec3 Unitised(const NiVec3& v) {
    const float length = v.Length();
    return length > 0.0f ? v / length : NiVec3{};
}

NiRGBA Mix(const NiRGBA& a, const NiRGBA& b, float share) {
    return {a.r * (1.0f - share) + b.r * share, a.g * (1.0f - share) + b.g * share,
            a.b * (1.0f - share) + b.b * share, a.a * (1.0f - share) + b.a * share};
}

}  // namespace

bool ReadDotSettings(IniReader& reader, DotSettings& out) {
    out = DotSettings{};
    if (!reader.FindSection("particle_settings")) return false;
    char text[kTextSize];
    reader.GetString("data_path", text, sizeof text, "");
    const std::string dataPath = text;
    // Clamped before the narrowing cast: 70000 becomes 65535, where the cast alone would give
    // 4464.
    out.dots = static_cast<std::uint16_t>(std::clamp(ReadSkyInt(reader, "max_dots", 0), 0, 65535));
    out.dotRadius = ReadSkyFloat(reader, "dot_radius", 0.0f);
    out.gravity = ReadSkyFloat(reader, "gravity", 0.0f);
    out.velocity = ReadSkyFloat(reader, "velocity", 0.0f);
    out.velocityVariation = ReadSkyFloat(reader, "velocity_var", 0.0f);
    out.innerRadius = ReadSkyFloat(reader, "inner_radius", 0.0f);
    out.outerRadius = ReadSkyFloat(reader, "outer_radius", 0.0f);
    out.innerKillRadius = ReadSkyFloat(reader, "inner_kill_radius", 0.0f);
    out.outerKillRadius = ReadSkyFloat(reader, "outer_kill_radius", 0.0f);
    out.spawnChance = ReadSkyInt(reader, "spawn_chance", 0);
    // Negative limits become 0, which Update takes as no limit.
    out.maxSpawnsPerUpdate = std::max(0, ReadSkyInt(reader, "max_spawns_per_update", 0));
    out.maxSpawnsEver = std::max(0, ReadSkyInt(reader, "max_spawns_ever", 0));
    out.lifetime = ReadSkyFloat(reader, "lifetime", 0.0f);
    out.lifetimeVariation = ReadSkyFloat(reader, "lifetime_var", 0.0f);
    out.matureFactor = ReadSkyFloat(reader, "mature_factor", 0.0f);
    out.birthColour = ReadSkyColour(reader, "birth_color", kDead);
    out.matureColour = ReadSkyColour(reader, "mature_color", kDead);
    out.deathColour = ReadSkyColour(reader, "death_color", kDead);
    if (reader.GetString("dot_texture", text, sizeof text, "")) out.texture = dataPath + "/" + text;
    out.driftChance = ReadSkyInt(reader, "drift_chance", 0);
    out.driftAmount = ReadSkyFloat(reader, "drift_amount", 0.0f);
    out.driftPeriod = ReadSkyFloat(reader, "drift_period", 0.0f);
    return true;
}

// The life is split at matureFactor: with a life of 10 and a factor of 0.3, age 1.5 is halfway
// from birth to mature colour and age 6.5 halfway from mature to death colour. The checks on
// mature and rest avoid dividing by 0 when either part has no length.
NiRGBA DotColourAt(const DotSettings& s, float age, float life) {
    const float mature = s.matureFactor * life;
    if (age <= mature) return mature > 0.0f ? Mix(s.birthColour, s.matureColour, age / mature) : s.matureColour;
    const float rest = life - mature;
    return rest > 0.0f ? Mix(s.matureColour, s.deathColour, (age - mature) / rest) : s.deathColour;
}

DotEffect::DotEffect(IniReader* reader) : root_(new NiNode) { Configure(reader); }

DotEffect::~DotEffect() {
    if (geometry_) root_->RemoveChild(geometry_);
}

void DotEffect::Configure(IniReader* reader) {
    ReadTexturedSettings(reader, ReadDotSettings, settings_, texture_);
    Build();
}

void DotEffect::Build() {
    const std::uint16_t count = settings_.dots;
    dots_.assign(count, Dot{});
    if (geometry_) root_->RemoveChild(geometry_);
    geometry_ = nullptr;
    births_ = 0;
    if (count == 0) return;
    auto* positions = new NiVec3[count];
    auto* colours = new NiRGBA[count];
    for (std::uint16_t i = 0; i < count; ++i) {
        const NiVec3 d = Unitised(RandomDirection());
        positions[i] = d * (settings_.innerRadius + Unit() * (settings_.outerRadius - settings_.innerRadius));
        colours[i] = kDead;
    }
    geometry_ = new NiParticles(count, positions, nullptr, colours, nullptr);
    geometry_->AddProperty(NewBaseTexturing(texture_, NiTextureSlot::FILTER_BILERP));
    AddParticleProperties(geometry_);
    NiGeometryData* data = geometry_->GetModelData();
    data->SetActiveVertexCount(count);
    data->GetBound().m_kCenter = {};
    // A fixed sphere stands in for the real extent, as Update moves the dots without fitting the
    // bound again.
    data->GetBound().m_fRadius = kBoundRadius;
    root_->AddChild(geometry_);
    // The root and its remembered position are zeroed together, so that putting the root back at
    // the origin does not count as movement in the next Update.
    root_->m_localTranslate = {};
    previousRoot_ = {};
    root_->RunUpdate(0.0f, false);
    root_->RefreshPropertyState();
    root_->RefreshEffectState();
}

int DotEffect::LivingDots() const {
    return static_cast<int>(std::count_if(dots_.begin(), dots_.end(), [](const Dot& d) { return d.alive; }));
}

void DotEffect::Spawn(Dot& dot, NiVec3& position, float time) {
    dot.alive = true;
    dot.birth = time;
    dot.life = settings_.lifetime;
    if (settings_.lifetimeVariation > 0.0f) dot.life += Variation(settings_.lifetime, settings_.lifetimeVariation);
    // A random point in the shell between the radii, relative to the root: radii of 50 and 200
    // with a draw of 0.5 give a distance of 125.
    position = Unitised(RandomDirection()) *
               (settings_.innerRadius + Unit() * (settings_.outerRadius - settings_.innerRadius));
    dot.direction = RandomDirection();
    dot.speed = settings_.velocity;
    if (settings_.velocityVariation > 0.0f) dot.speed += Variation(settings_.velocity, settings_.velocityVariation);
}

void DotEffect::Update(float time) {
    if (!geometry_ || settings_.dots == 0) return;
    // While lastUpdate_ is not positive there is no earlier time to measure a step from, so the
    // call only records the time.
    if (lastUpdate_ > 0.0f) {
        const float dt = std::max(time - lastUpdate_, 0.0f);
        // lastUpdate_ is left alone here, so short steps add up: calls 0.004 apart do their work
        // on the third, at 0.012.
        if (dt < kMinimumStep) return;
        NiGeometryData* data = geometry_->GetModelData();
        NiVec3* positions = data->GetVertices();
        NiRGBA* colours = data->GetColors();
        const NiVec3 rootNow = root_->m_localTranslate;
        // The root's travel since the last full step is taken off each living dot further down, so
        // the dots do not get carried along: a root moving 3 units on x shifts them by -3.
        const NiVec3 movement = moved_ ? rootNow - previousRoot_ : NiVec3{};
        previousRoot_ = rootNow;
        moved_ = true;
        if (births_ < settings_.maxSpawnsEver || settings_.maxSpawnsEver == 0) {
            int bornNow = 0;
            for (std::size_t i = 0; i < dots_.size(); ++i) {
                // spawnChance is a percentage: the draw is 0 to 99, so 100 always passes and 0
                // never does. Only dead entries draw.
                if (dots_[i].alive || settings_.spawnChance <= CrtRand() % 100) continue;
                Spawn(dots_[i], positions[i], time);
                ++bornNow;
                ++births_;
                if (settings_.maxSpawnsPerUpdate > 0 && bornNow > settings_.maxSpawnsPerUpdate) break;
            }
        }
        float cycle = 0.0f;
        if (driftStart_ != 0.0f) {
            cycle = time - driftStart_;
            if (cycle > settings_.driftPeriod) driftStart_ = time;
        } else {
            driftStart_ = time;
        }
        // One sine swing per period is shared by the dots: with a period of 4 and a cycle of 1 the
        // angle is a quarter turn and the offset is the full driftAmount. A period of 0 gives no
        // drift.
        const float driftAngle = settings_.driftPeriod != 0.0f ? cycle / settings_.driftPeriod * kTwoPi : 0.0f;
        const float driftOffset = std::sin(driftAngle) * settings_.driftAmount;
        bool anyAlive = false;
        for (std::size_t i = 0; i < dots_.size(); ++i) {
            Dot& dot = dots_[i];
            if (!dot.alive) continue;
            NiVec3& p = positions[i];
            // An expired dot skips the movement but still reaches the colour step below, which
            // blanks it.
            if (dot.birth + dot.life < time) {
                dot.alive = false;
            } else {
                if (settings_.gravity * dt != 0.0f) p.z += dt * settings_.gravity;
                if (dot.speed != 0.0f) p += dot.direction * (dt * dot.speed);
                if (settings_.driftChance > CrtRand() % 100) p.x += driftOffset;
                colours[i] = DotColourAt(settings_, time - dot.birth, dot.life);
                p -= movement;
            }
            // Squared distances save a square root, and a radius of 0 turns its check off. With an
            // outer radius of 100, a squared distance of 10400 exceeds 10000 and ends the dot.
            const float distance = p.SqrLength();
            const float outer = settings_.outerKillRadius;
            const float inner = settings_.innerKillRadius;
            if ((outer > 0.0f && distance > outer * outer) || (inner > 0.0f && distance < inner * inner)) {
                dot.alive = false;
            }
            if (!dot.alive) colours[i] = kDead;
            anyAlive = anyAlive || dot.alive;
        }
        if (anyAlive) MarkPositionsChanged(geometry_);
        // Colours are flagged even when nothing lives, or the last dot to die would keep its old
        // colour on screen; positions matter only while some dot is alive.
        MarkColoursChanged(geometry_);
    }
    lastUpdate_ = time;
}
