/*
 * Reads the snow and rain settings, builds one geometry for each effect and moves its particles in
 * place. Configure reads and then calls Build, which goes through Reset and Attach and leaves the
 * active count at 0, so SetDensity has to follow before anything moves. Each Update asks Begin for
 * the time step and the visibility flags, then shifts, colours and wraps the particles. Snow uses
 * one vertex per particle and rain two, while count_, active_ and visible_ count particles.
 */
#include "game/environment/weather/precipitation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_texture_slot.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_lines.h"
#include "engine/render/geometry/ni_particles.h"
#include "engine/render/geometry/ni_particles_data.h"
#include "engine/render/texture/ni_texture.h"
#include "game/environment/sky/sky_mesh.h"
#include "game/environment/sky/sky_properties.h"
#include "game/environment/sky/sky_textures.h"
#include "game/environment/sky/sky_values.h"
#include "game/environment/weather/precipitation_shelters.h"
#include "platform/runtime/crt_rand.h"
#include "util/ini/ini_reader.h"

namespace {

// Turns a CrtRand value into an angle: 32767 times this step is about 6.28318, one full turn.
constexpr float kAngleStep = 0.0001917533f;
constexpr float kMinimumStep = 0.01f;
constexpr float kTwoPi = 6.28318f;
constexpr NiRGBA kHidden{0.0f, 0.0f, 0.0f, 0.0f};
// Invisible through its alpha of 0; new particles carry it until the first Update that moves them.
constexpr NiRGBA kWaiting{1.0f, 1.0f, 1.0f, 0.0f};
constexpr int kTextSize = 80;

float Between(float a, float b) { return a + static_cast<float>(CrtRand()) * (b - a) / kCrtRandMax; }

// A point of the ring at z.
NiVec3 RingPosition(const FallingRing& ring, float z) {
    // The radius is drawn evenly, not the area, so points crowd towards the inner edge: with radii
    // 0 and 100 half of them land within 50, a quarter of the disc.
    const float r = Between(ring.innerRadius, ring.outerRadius);
    const float a = static_cast<float>(CrtRand()) * kAngleStep;
    return {r * std::cos(a), r * std::sin(a), z};
}

FallingRing ReadRing(IniReader& reader) {
    FallingRing ring;
    ring.velocity = ReadSkyFloat(reader, "velocity", 0.0f);
    ring.ceiling = ReadSkyFloat(reader, "ceiling", 0.0f);
    ring.floor = ReadSkyFloat(reader, "floor", 0.0f);
    ring.innerRadius = ReadSkyFloat(reader, "inner_radius", 0.0f);
    ring.outerRadius = ReadSkyFloat(reader, "outer_radius", 0.0f);
    return ring;
}

// Leaves the reader in [main], so callers must find their own section afterwards.
std::string DataPath(IniReader& reader) {
    char path[kTextSize];
    if (!reader.FindSection("main")) return {};
    reader.GetString("data_path", path, sizeof path, "");
    return path;
}



// Blanks every colour and hides the geometry.
void Blank(NiGeometry* geometry) {
    if (geometry == nullptr) return;
    SetAllVertexColours(geometry, kHidden);
    geometry->RunUpdate(0.0f, false);
    geometry->SetAppCulled(true);
}

}  // namespace

bool ReadSnowSettings(IniReader& reader, SnowSettings& out) {
    // Cleared first, so a failed read leaves a count of 0 and no stale values.
    out = SnowSettings{};
    const std::string dataPath = DataPath(reader);
    if (!reader.FindSection("main") || !reader.FindSection("snow")) return false;
    // Clamped before the narrowing cast: 70000 becomes 65535 instead of wrapping to 4464, and a
    // negative count becomes 0.
    out.flakes = static_cast<std::uint16_t>(std::clamp(ReadSkyInt(reader, "max_flakes", 0), 0, 65535));
    out.flakeRadius = ReadSkyFloat(reader, "flake_radius", 0.0f);
    out.ring = ReadRing(reader);
    out.colour = ReadSkyColour(reader, "flake_color", kHidden);
    char texture[kTextSize];
    if (reader.GetString("flake_texture", texture, sizeof texture, "")) out.texture = dataPath + "/" + texture;
    out.driftChance = ReadSkyInt(reader, "drift_chance", 0);
    out.driftAmount = ReadSkyFloat(reader, "drift_amount", 0.0f);
    out.driftPeriod = ReadSkyFloat(reader, "drift_period", 0.0f);
    return true;
}

bool ReadRainSettings(IniReader& reader, RainSettings& out) {
    out = RainSettings{};
    if (!reader.FindSection("main") || !reader.FindSection("rain")) return false;
    // A drop takes two vertices and NiLines gets a 16-bit vertex count; 32767 drops make 65534
    // vertices, which still fits.
    out.drops = static_cast<std::uint16_t>(std::clamp(ReadSkyInt(reader, "max_drops", 0), 0, kMaxRainDrops));
    out.dropLength = ReadSkyFloat(reader, "drop_length", 0.0f);
    out.ring = ReadRing(reader);
    out.topColour = ReadSkyColour(reader, "top_color", kHidden);
    out.bottomColour = ReadSkyColour(reader, "bot_color", kHidden);
    return true;
}

FallingParticles::FallingParticles() : root_(new NiNode) {}

FallingParticles::~FallingParticles() = default;

// Truncates, so 101 particles at 0.5 show 50. Going to 0 also clears lastUpdate_, so the next
// Begin starts its clock afresh rather than taking the whole pause as one step.
void FallingParticles::SetDensity(float fraction) {
    active_ = static_cast<std::uint16_t>(static_cast<int>(static_cast<float>(count_) * fraction));
    if (active_ != 0) {
        if (geometry_) geometry_->SetAppCulled(false);
        return;
    }
    Blank(geometry_);
    lastUpdate_ = 0.0f;
}

void FallingParticles::Reset(std::uint16_t count) {
    count_ = count;
    active_ = 0;
    // One flag per particle, for rain as well, although its drops have two vertices.
    visible_.assign(count_, 0);
    if (geometry_) root_->RemoveChild(geometry_);
    geometry_ = nullptr;
}

void FallingParticles::Attach(NiGeometry* geometry) {
    geometry_ = geometry;
    AddParticleProperties(geometry_);
    root_->AddChild(geometry_);
    lastUpdate_ = 0.0f;
    root_->RefreshPropertyState();
}

bool FallingParticles::Begin(float time, int points, bool everySecond, float& dt) {
    if (active_ == 0 || !geometry_) return false;
    // 0 marks a clock that has not started; the first call only records the time.
    if (lastUpdate_ <= 0.0f) {
        lastUpdate_ = time;
        return false;
    }
    dt = std::max(time - lastUpdate_, 0.0f);
    // lastUpdate_ stays put here so that short frames add up: with 4 ms frames the first two are
    // refused and the third moves everything by 12 ms.
    if (dt < kMinimumStep) return false;
    lastUpdate_ = time;
    // The shelter test only clears flags, so they have to be set anew before it runs.
    for (std::uint16_t i = 0; i < count_; ++i) visible_[i] = i < active_ ? 1 : 0;
    PrecipitationShelterTest(points, geometry_->GetModelData()->GetVertices(), visible_.data(), everySecond,
                             root_->GetWorldTransform());
    return true;
}

SnowEffect::SnowEffect(IniReader* reader) { Configure(reader); }

SnowEffect::~SnowEffect() = default;

NiParticles* SnowEffect::Geometry() const { return static_cast<NiParticles*>(geometry_.Get()); }

void SnowEffect::Configure(IniReader* reader) {
    ReadTexturedSettings(reader, ReadSnowSettings, settings_, texture_);
    Build();
}

void SnowEffect::Build() {
    // Comes before the zero check so that settings without flakes still remove the old geometry.
    Reset(settings_.flakes);
    if (count_ == 0) return;
    auto* positions = new NiVec3[count_];
    auto* colours = new NiRGBA[count_];
    for (std::uint16_t i = 0; i < count_; ++i) {
        positions[i] = RingPosition(settings_.ring, Between(settings_.ring.floor, settings_.ring.ceiling));
        colours[i] = kWaiting;
    }
    auto* particles = new NiParticles(count_, positions, nullptr, colours, nullptr);
    particles->AddProperty(NewBaseTexturing(texture_, NiTextureSlot::FILTER_BILERP));
    particles->GetModelData()->SetActiveVertexCount(count_);
    Attach(particles);
}

void SnowEffect::Update(float time) {
    float dt = 0.0f;
    if (!Begin(time, count_, false, dt)) return;
    NiGeometryData* data = geometry_->GetModelData();
    NiVec3* positions = data->GetVertices();
    NiRGBA* colours = data->GetColors();
    float cycle = 0.0f;
    // A driftStart_ of 0 means no cycle has begun. Past the period the next cycle starts from this
    // time, while this update still uses the overrun value.
    if (driftStart_ != 0.0f) {
        cycle = time - driftStart_;
        if (cycle > settings_.driftPeriod) driftStart_ = time;
    } else {
        driftStart_ = time;
    }
    // One sine wave per period: with a period of 4, a cycle of 1 gives the full driftAmount and 3
    // its negative. A period of 0 gives no offset and avoids the division.
    const float driftAngle = settings_.driftPeriod != 0.0f ? cycle / settings_.driftPeriod * kTwoPi : 0.0f;
    const float driftOffset = std::sin(driftAngle) * settings_.driftAmount;
    const FallingRing& ring = settings_.ring;
    for (std::uint16_t i = 0; i < count_; ++i) {
        NiVec3& p = positions[i];
        // Hidden flakes fall too, so the column stays filled for when they are shown again.
        p.z -= dt * ring.velocity;
        if (visible_[i] != 0) {
            colours[i] = settings_.colour;
            if (settings_.driftChance >= CrtRand() % 100) p.x += driftOffset;
        } else {
            colours[i] = kHidden;
        }
        // Keeps the overshoot: with floor 0 and ceiling 500, a flake at -3 restarts at 497, at a
        // new random place in the ring.
        if (p.z < ring.floor) p = RingPosition(ring, ring.ceiling - (ring.floor - p.z));
    }
    MarkPositionsChanged(geometry_);
    MarkColoursChanged(geometry_);
}

RainEffect::RainEffect(IniReader* reader) { Configure(reader); }

RainEffect::~RainEffect() = default;

NiLines* RainEffect::Geometry() const { return static_cast<NiLines*>(geometry_.Get()); }

void RainEffect::Configure(IniReader* reader) {
    // A null reader keeps the current settings and only rebuilds from them.
    if (reader != nullptr) ReadRainSettings(*reader, settings_);
    Build();
}

void RainEffect::Build() {
    Reset(settings_.drops);
    if (count_ == 0) return;
    const int vertices = 2 * count_;
    auto* positions = new NiVec3[vertices];
    auto* colours = new NiRGBA[vertices];
    auto* connections = new std::uint8_t[vertices];
    for (int d = 0; d < count_; ++d) {
        positions[2 * d] = RingPosition(settings_.ring, Between(settings_.ring.floor, settings_.ring.ceiling));
        positions[2 * d + 1] = positions[2 * d] + NiVec3(0.0f, 0.0f, settings_.dropLength);
        // 1 joins a vertex to the next one and 0 does not, so a drop's bottom and top form a
        // segment that is not linked to the following drop.
        connections[2 * d] = 1;
        connections[2 * d + 1] = 0;
        colours[2 * d] = colours[2 * d + 1] = kWaiting;
    }
    Attach(new NiLines(static_cast<std::uint16_t>(vertices), positions, colours, nullptr, 0, 0, connections));
}

void RainEffect::Update(float time) {
    float dt = 0.0f;
    // Passes vertices, not drops; taking every second one tests just the bottoms, which gives one
    // flag per drop.
    if (!Begin(time, 2 * count_, true, dt)) return;
    NiGeometryData* data = geometry_->GetModelData();
    NiVec3* positions = data->GetVertices();
    NiRGBA* colours = data->GetColors();
    const FallingRing& ring = settings_.ring;
    for (std::uint16_t d = 0; d < count_; ++d) {
        NiVec3& bottom = positions[2 * d];
        NiVec3& top = positions[2 * d + 1];
        bottom.z -= dt * ring.velocity;
        top.z -= dt * ring.velocity;
        const bool shown = visible_[d] != 0;
        colours[2 * d] = shown ? settings_.bottomColour : kHidden;
        colours[2 * d + 1] = shown ? settings_.topColour : kHidden;
        if (bottom.z < ring.floor) {
            bottom = RingPosition(ring, ring.ceiling - (ring.floor - bottom.z));
            // Rebuilt from the new bottom, so the drop keeps its length across the wrap.
            top = bottom + NiVec3(0.0f, 0.0f, settings_.dropLength);
        }
    }
    MarkPositionsChanged(geometry_);
    MarkColoursChanged(geometry_);
}
