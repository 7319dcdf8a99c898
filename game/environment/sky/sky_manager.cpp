/*
 * Builds the outdoor sky as one scene tree and brings it up to date each frame. The constructor
 * and Reload read the settings and build the parts that depend on them; Update then moves the
 * celestial objects, takes a phase angle from the first one, and derives star count, tints and
 * colours from it. Weather turns storm strength and temperature into precipitation, blends of the
 * clear and stormy sets, and cloud alphas. Pairs such as fadeWeight_ and appliedFadeWeight_ record
 * what has already been applied, so that work runs when they differ.
 */
#include "game/environment/sky/sky_manager.h"

#include <cmath>
#include <ctime>

#include "engine/core/light/ni_ambient_light.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_fog_property.h"
#include "engine/core/property/ni_texture_slot.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_lines.h"
#include "engine/render/geometry/ni_particles.h"
#include "engine/render/geometry/ni_particles_data.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/texture/ni_texture.h"
#include "game/environment/sky/sky_properties.h"
#include "game/environment/sky/sky_textures.h"
#include "game/environment/weather/precipitation.h"
#include "game/render/lights/world_lights.h"
#include "game/world/fixtures/fixture_slots.h"
#include "platform/runtime/crt_rand.h"

namespace {

constexpr int kDomeSegments = 32;
constexpr int kCloudSegments = 8;
constexpr int kSkyRings = 4;
constexpr float kSkyRadius = 1000.0f;
constexpr float kDomeCap = 60.0f;
constexpr float kCloudCap = 30.0f;
// The root is raised by this much, and the celestial node, rain and snow are lowered by it again,
// so of the sky's parts only the dome and clouds end up higher.
constexpr float kRootLift = 100.0f;
constexpr int kRimRing = 3;
constexpr CloudLayer kFadeOrder[] = {kCloudTop, kCloudBottom, kCloudTop2, kCloudBottom2};

// One used vector serves all fields of a build and goes through LayOutStars for each in turn. The
// two arrays made with new[] pass to the NiParticles, which owns them from then on, so they are
// not deleted here.
ObjectRef<NiParticles> BuildStarField(NiTexture* texture, int n, float distance, float scale,
                                      const std::vector<StarClass>& classes, std::vector<int>& used) {
    StarField stars = LayOutStars(n, distance, classes, used);
    auto* positions = new NiVec3[static_cast<std::size_t>(n)];
    auto* colours = new NiRGBA[static_cast<std::size_t>(n)];
    std::copy(stars.positions.begin(), stars.positions.end(), positions);
    std::copy(stars.colours.begin(), stars.colours.end(), colours);
    ObjectRef<NiParticles> field = new NiParticles(static_cast<std::uint16_t>(n), positions, nullptr, colours, nullptr);
    field->AddProperty(NewBaseTexturing(texture, NiTextureSlot::FILTER_BILERP));
    field->AddProperty(NewBlending(NiAlphaProperty::ALPHA_SRCALPHA, NiAlphaProperty::ALPHA_INVSRCALPHA, true));
    field->AddProperty(NewEmissiveVertexColours());
    auto* data = static_cast<NiParticlesData*>(field->GetModelData());
    // No star shows until Update sets the active count from the phase angle.
    data->SetActiveVertexCount(0);
    for (int i = 0; i < n; ++i) data->GetSizes()[i] = scale;
    return field;
}

}  // namespace

// The order of steps matters: ApplyConfig needs config_ and loads the textures that the star
// fields and clouds are then built with. Celestial objects that render after the clouds are
// attached in a second pass.
SkyManager::SkyManager(IniReader* reader, bool opened) {
    root_ = new NiNode;
    celestialNode_ = new NiNode;
    dome_ = SkyMesh::Dome(kDomeSegments, kSkyRings, kSkyRadius, kDomeCap, true);
    root_->AddChild(dome_.Geometry());
    config_ = reader != nullptr ? ReadSkyConfig(*reader, opened) : SkyConfig{};
    ApplyConfig();
    BuildStarFields();
    BuildCelestials(true);
    shadowLight_ = new NiNode;
    for (const ObjectRef<NiParticles>& field : starFields_) celestialNode_->AddChild(field);
    celestialNode_->AddChild(shadowLight_);
    AttachCelestials(false);
    root_->AddChild(celestialNode_);
    for (int l = 0; l < kCloudLayerCount; ++l) {
        clouds_[static_cast<std::size_t>(l)] = SkyMesh::Cloud(kCloudSegments, kSkyRings, kSkyRadius, kCloudCap,
                                                              config_.cloudTiles[static_cast<std::size_t>(l)],
                                                              cloudTextures_[static_cast<std::size_t>(l)]);
        root_->AddChild(clouds_[static_cast<std::size_t>(l)].Geometry());
    }
    AttachCelestials(true);
    root_->SetTranslation(0.0f, 0.0f, kRootLift);
    celestialNode_->SetTranslation(0.0f, 0.0f, -kRootLift);
    // With depth test and write off, the parts of the sky do not hide one another by distance, and
    // the sky leaves no depth that could hide the scene.
    root_->AddProperty(NewDepth(false, false));
    root_->AddProperty(new NiFogProperty);
    // An unopened file reaches both effects as a null reader.
    rain_ = std::make_unique<RainEffect>(opened ? reader : nullptr);
    rainNode_ = new NiNode;
    root_->AddChild(rainNode_);
    rainNode_->AddChild(rain_->Root());
    rain_->Root()->SetTranslation(0.0f, 0.0f, -kRootLift);
    snow_ = std::make_unique<SnowEffect>(opened ? reader : nullptr);
    snowNode_ = new NiNode;
    root_->AddChild(snowNode_);
    snowNode_->AddChild(snow_->Root());
    snow_->Root()->SetTranslation(0.0f, 0.0f, -kRootLift);
}

SkyManager::~SkyManager() {
    for (const std::unique_ptr<CelestialObject>& object : celestials_) object->Detach();
    // The parent holds its own reference to root_, so without this the sky would stay in the scene
    // after the manager is gone.
    DetachFromParent(root_);
}

void SkyManager::ApplyConfig() {
    canopy_ = {};
    cloudColours_ = {};
    lights_ = {};
    stormStrength_ = config_.debugStormPercent;
    starTextures_.clear();
    // Each name gets an entry whether or not its texture loads, so the stars are divided by the
    // number of names.
    for (const std::string& name : config_.starTextures)
        starTextures_.push_back(LoadSkyTexture(SkyTexturePath(config_.dataPath, name), false));
    for (int l = 0; l < kCloudLayerCount; ++l) {
        const std::string& name = config_.cloudTextures[static_cast<std::size_t>(l)];
        cloudTextures_[static_cast<std::size_t>(l)] =
            name.empty() ? nullptr : LoadSkyTexture(SkyTexturePath(config_.dataPath, name), false);
    }
}

void SkyManager::BuildStarFields() {
    for (const ObjectRef<NiParticles>& field : starFields_) DetachFromParent(field);
    starFields_.clear();
    // The seed from the settings makes the random layout repeat from one build to the next; the
    // clock seed at the end keeps later random numbers from repeating with it.
    CrtSrand(static_cast<unsigned int>(config_.starSeed));
    const int textures = static_cast<int>(starTextures_.size());
    // The stars are split evenly and the remainder is dropped: 1000 stars over 3 textures give 333
    // each. With fewer stars than textures the share is 0 and no field is built; the test for no
    // textures prevents a division by zero.
    const int perField = textures == 0 ? 0 : static_cast<std::uint16_t>(config_.maxStars) / textures;
    std::vector<int> used;
    for (int t = 0; t < textures && perField > 0; ++t) {
        starFields_.push_back(BuildStarField(starTextures_[static_cast<std::size_t>(t)], perField,
                                             config_.starDistance, config_.starScale, config_.starClasses, used));
    }
    CrtSrand(static_cast<unsigned int>(std::time(nullptr)));
}

// Old nodes are detached before their objects are destroyed. The new objects are built here but
// stay out of the tree until AttachCelestials runs.
void SkyManager::BuildCelestials(bool atConstruction) {
    for (const std::unique_ptr<CelestialObject>& object : celestials_) object->Detach();
    celestials_.clear();
    hasModelObject_ = false;
    for (const CelestialConfig& config : config_.celestials) {
        auto object = std::make_unique<CelestialObject>(config, config_.dataPath);
        object->Build();
        hasModelObject_ = hasModelObject_ || object->HasModel();
        if (atConstruction && object->HasModel()) {
            if (NiAmbientLight* ambient = GetWorldLights().outdoorAmbient) ambient->AddAffectedNode(object->Model());
        }
        celestials_.push_back(std::move(object));
    }
}

// Callers pass false first and true second, so the objects that render after the clouds come last
// among the node's children.
void SkyManager::AttachCelestials(bool afterClouds) {
    for (const std::unique_ptr<CelestialObject>& object : celestials_) {
        if (object->RenderAfterClouds() == afterClouds) celestialNode_->AddChild(object->Node());
    }
}

// Gives the existing meshes their new textures and tiling. Speeds need no step here, as
// ScrollClouds reads them from config_ on each call.
void SkyManager::ApplyCloudSettings() {
    for (int l = 0; l < kCloudLayerCount; ++l) {
        SkyMesh& mesh = clouds_[static_cast<std::size_t>(l)];
        mesh.SetCloudTexture(cloudTextures_[static_cast<std::size_t>(l)]);
        mesh.SetCloudTile(config_.cloudTiles[static_cast<std::size_t>(l)]);
    }
}

// Keeps the root, dome, cloud meshes and precipitation effects and renews what hangs under the
// celestial node. The shadow light survives the removal of all children because shadowLight_ still
// refers to it.
void SkyManager::Reload(IniReader* reader, bool opened) {
    config_ = reader != nullptr ? ReadSkyConfig(*reader, opened) : SkyConfig{};
    ApplyConfig();
    BuildStarFields();
    BuildCelestials(false);
    // Star fields, the shadow light and the early objects first, as built.
    celestialNode_->RemoveAllChildren();
    for (const ObjectRef<NiParticles>& field : starFields_) celestialNode_->AddChild(field);
    celestialNode_->AddChild(shadowLight_);
    AttachCelestials(false);
    AttachCelestials(true);
    ApplyCloudSettings();
    root_->RefreshPropertyState();
    // These values lie outside the normal range, so the next Update sees a difference and applies
    // fade and weather afresh; a negative previousUpdate_ also makes its time step 0.
    precipitationStrength_ = -1.0f;
    appliedFadeWeight_ = -1.0f;
    previousUpdate_ = -1.0f;
    appliedTemperature_ = -500;
    rain_->Configure(opened ? reader : nullptr);
    snow_->Configure(opened ? reader : nullptr);
}

// The first celestial object sets the time of day for the whole sky; without one the angle is
// fixed, so the hour no longer changes the colours.
float SkyManager::PhaseAngle() const { return celestials_.empty() ? kSkyHalfPi : celestials_.front()->Angle(); }

// World positions date from the last RunUpdate, so a move shows here only after the tree has been
// updated.
NiVec3 SkyManager::SunPosition() const {
    if (celestials_.empty()) return shadowLight_->m_worldTranslate;
    return celestials_.front()->Node()->m_worldTranslate;
}

NiVec3 SkyManager::ShadowLightPosition() const { return shadowLight_->m_worldTranslate; }

void SkyManager::ShowStars(bool show) {
    for (const ObjectRef<NiParticles>& field : starFields_) field->SetAppCulled(!show);
}

// Affects at most the first two objects. The sign of the scale is dropped, and the node is updated
// at once so that its world transform is right before the next Update.
void SkyManager::SetCelestialScale(float scale) {
    for (std::size_t i = 0; i < celestials_.size() && i < 2; ++i) {
        NiNode* node = celestials_[i]->Node();
        node->m_fLocalScale = std::fabs(scale);
        node->RunUpdate(0.0f, false);
    }
}

void SkyManager::Update(float t, float timeOfDay, float viewerX) {
    // The first frame, or the first after Reload, has no earlier time to measure from and must not
    // scroll the clouds by the whole clock value.
    const float dt = previousUpdate_ > 0.0f ? t - previousUpdate_ : 0.0f;
    for (const std::unique_ptr<CelestialObject>& object : celestials_) object->MoveTo(timeOfDay);
    if (storm_.active != 0) {
        storm_.Advance(t);
        stormStrength_ = storm_.StrengthAt(viewerX);
    } else {
        stormStrength_ = 0.0f;
        // Strength 0 never equals -1, so Weather runs on each Update while no storm is active.
        appliedStormStrength_ = -1.0f;
    }
    for (const std::unique_ptr<CelestialObject>& object : celestials_) object->UpdateColours(stormStrength_);
    // Read after MoveTo, so the angle belongs to this frame's hour.
    const float a = PhaseAngle();
    waterTint_ = DayNightBlend(a, dayTint_, nightTint_);
    nightAmbientBoost_ = DayNightBlend(a, dayBoost_, nightBoost_);
    const int active = ActiveStarsPerField(a, static_cast<std::uint16_t>(config_.maxStars),
                                           static_cast<int>(starTextures_.size()));
    for (const ObjectRef<NiParticles>& field : starFields_)
        field->GetModelData()->SetActiveVertexCount(static_cast<std::uint16_t>(active));
    for (const std::unique_ptr<CelestialObject>& object : celestials_) object->Place();
    if (celestials_.empty()) {
        // The leading :: selects the free function; the member of the same name takes no arguments
        // and returns a world position.
        shadowLight_->m_localTranslate = ::ShadowLightPosition(a, 0.0f, kSkyRadius);
    } else {
        const CelestialObject& first = *celestials_.front();
        shadowLight_->m_localTranslate = ::ShadowLightPosition(a, first.EclipticAngle(), first.Distance());
    }
    // A new fade weight rewrites the gradients first, even unchanged ones, because the
    // multiplication further down works on the alphas it finds: 0.5 and then 0.25 on the same
    // vertices would leave 0.125.
    const bool fadeChanged = fadeWeight_ != appliedFadeWeight_;
    if (canopy_.Changed() || fadeChanged) {
        dome_.ApplyGradient(canopy_.current);
        canopy_.Commit();
    }
    if (cloudColours_.Changed() || fadeChanged) {
        for (SkyMesh& cloud : clouds_) cloud.ApplyGradient(cloudColours_.current);
        cloudColours_.Commit();
    }
    if (lights_.Changed()) lights_.Commit();
    ScrollClouds(dt);
    if (stormStrength_ != appliedStormStrength_ || temperature_ != appliedTemperature_) Weather(viewerX);
    // The blends run after the commits above, so the colours they produce reach the dome and
    // clouds in the next Update.
    canopy_.TimeBlend(a);
    cloudColours_.TimeBlend(a);
    lights_.TimeBlend(a);
    rain_->Update(t);
    snow_->Update(t);
    if (fadeChanged) {
        MultiplyVertexAlphas(dome_.Geometry(), fadeWeight_);
        for (CloudLayer layer : kFadeOrder) MultiplyVertexAlphas(clouds_[layer].Geometry(), fadeWeight_);
        for (const std::unique_ptr<CelestialObject>& object : celestials_) object->MultiplyAlphas(fadeWeight_);
        appliedFadeWeight_ = fadeWeight_;
    }
    // Comes after all local moves, so the world transforms include this frame's changes.
    root_->RunUpdate(t, true);
    previousUpdate_ = t;
}

// Recomputes all that depends on storm and temperature. Rain and snow densities are set here and
// not in Update, so they hold until the next call.
void SkyManager::Weather(float viewerX) {
    const int u = temperature_;
    if (u < kNoPrecipitationTemperature) {
        const float p = storm_.PrecipitationAt(viewerX);
        precipitationStrength_ = p;
        const PrecipitationAmounts amounts = PrecipitationByTemperature(p, u);
        rainAmount_ = amounts.rain;
        snowAmount_ = amounts.snow;
    } else {
        // In this warmth the storm strength is cleared as well, before the blends and CloudWeather
        // use it, so the sky is treated as stormless and not just dry.
        rainAmount_ = snowAmount_ = stormStrength_ = precipitationStrength_ = 0.0f;
    }
    rain_->SetDensity(rainAmount_);
    snow_->SetDensity(snowAmount_);
    StormBlend(canopy_, config_.canopy[kStormySet], config_.canopy[kClearSet], stormStrength_);
    StormBlend(cloudColours_, config_.clouds[kStormySet], config_.clouds[kClearSet], stormStrength_);
    for (int p = 0; p < kSkyPhaseCount; ++p) {
        lights_.phases[static_cast<std::size_t>(p)] = SkyLerp(config_.lights[kStormySet].phases[static_cast<std::size_t>(p)],
                                                              config_.lights[kClearSet].phases[static_cast<std::size_t>(p)],
                                                              stormStrength_);
    }
    CloudWeather(stormStrength_);
    // Recorded after the temperature branch, which may have zeroed the strength.
    appliedStormStrength_ = stormStrength_;
    appliedTemperature_ = u;
}

// Cross-fades two pairs of layers: at s = 0.25 the storm pair has share 0.25 and the clear pair
// 0.75. At exactly 0 or 1 the pair without a share is culled and its alphas are left alone.
void SkyManager::CloudWeather(float s) {
    for (int l = 0; l < kCloudLayerCount; ++l) {
        const bool stormLayer = l == kCloudTop2 || l == kCloudBottom2;
        SkyMesh& mesh = clouds_[static_cast<std::size_t>(l)];
        const bool hidden = stormLayer ? s == 0.0f : s == 1.0f;
        mesh.Geometry()->SetAppCulled(hidden);
        if (hidden) continue;
        const float share = stormLayer ? s : 1.0f - s;
        BlendVertexAlphas(mesh.Geometry(), share, share);
        // Follows the blend, so this ring ends at alpha 0 whatever the share.
        mesh.SetRingAlpha(kRimRing, 0.0f);
    }
}

// A culled layer stands still and goes on from the same place when it returns. Update calls this
// before Weather, so the flags tested are those of the last weather change.
void SkyManager::ScrollClouds(float dt) {
    for (int l = 0; l < kCloudLayerCount; ++l) {
        SkyMesh& mesh = clouds_[static_cast<std::size_t>(l)];
        if (!mesh.Geometry()->GetAppCulled()) mesh.Scroll(dt, config_.cloudSpeeds[static_cast<std::size_t>(l)]);
    }
}
