#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/object/object_ref.h"
#include "game/environment/sky/celestial_object.h"
#include "game/environment/sky/sky_config.h"
#include "game/environment/sky/sky_mesh.h"
#include "game/environment/sky/storm_front.h"

class IniReader;
class NiNode;
class NiParticles;
class NiTexture;
class RainEffect;
class SnowEffect;

// One sky built from a sky file: the dome, four cloud layers, star fields,
// celestial objects, rain and snow under one root, recoloured by the time of
// day and the weather.
class SkyManager {
public:
    // Reads the sky file from the reader (none or unopened: the defaults).
    SkyManager(IniReader* reader, bool opened);
    ~SkyManager();
    SkyManager(const SkyManager&) = delete;
    SkyManager& operator=(const SkyManager&) = delete;

    // Reads another sky file into this sky and rebuilds what it changes.
    void Reload(IniReader* reader, bool opened);

    // One update at the sky clock t with the time of day and the viewer's x.
    void Update(float t, float timeOfDay, float viewerX);

    NiNode* Root() const { return root_; }
    NiNode* CelestialNode() const { return celestialNode_; }
    const SkyMesh& Dome() const { return dome_; }
    const SkyMesh& Cloud(int layer) const { return clouds_[static_cast<std::size_t>(layer)]; }
    NiNode* RainNode() const { return rainNode_; }
    NiNode* SnowNode() const { return snowNode_; }
    RainEffect& Rain() const { return *rain_; }
    SnowEffect& Snow() const { return *snow_; }
    const std::vector<ObjectRef<NiParticles>>& StarFields() const { return starFields_; }
    const std::vector<std::unique_ptr<CelestialObject>>& Celestials() const { return celestials_; }
    bool HasModelObject() const { return hasModelObject_; }

    void ShowStars(bool show);
    void SetCelestialScale(float scale);
    float FadeWeight() const { return fadeWeight_; }
    void SetFadeWeight(float weight) { fadeWeight_ = weight; }

    int Temperature() const { return temperature_; }
    void SetTemperature(int temperature) { temperature_ = temperature; }
    StormFront& Storm() { return storm_; }
    const StormFront& Storm() const { return storm_; }
    float StormStrength() const { return stormStrength_; }
    float PrecipitationStrength() const { return precipitationStrength_; }
    float RainAmount() const { return rainAmount_; }
    float SnowAmount() const { return snowAmount_; }
    const NiColor& WaterTint() const { return waterTint_; }
    float NightAmbientBoost() const { return nightAmbientBoost_; }
    // The light and fog values last committed.
    const LightValues& Lights() const { return lights_.lastApplied; }
    const SkyGradient& CanopyGradient() const { return canopy_; }

    // The angle the phases follow: the first celestial object's, or the top
    // of the day for a sky without one.
    float PhaseAngle() const;
    NiVec3 SunPosition() const;
    NiVec3 ShadowLightPosition() const;

private:
    void ApplyConfig();
    void BuildStarFields();
    void BuildCelestials(bool atConstruction);
    void AttachCelestials(bool afterClouds);
    void ApplyCloudSettings();
    void Weather(float viewerX);
    void CloudWeather(float s);
    void ScrollClouds(float dt);

    SkyConfig config_;
    ObjectRef<NiNode> root_;
    ObjectRef<NiNode> celestialNode_;
    SkyMesh dome_;
    std::array<SkyMesh, kCloudLayerCount> clouds_;
    ObjectRef<NiNode> rainNode_;
    ObjectRef<NiNode> snowNode_;
    std::unique_ptr<RainEffect> rain_;
    std::unique_ptr<SnowEffect> snow_;
    StormFront storm_;
    int temperature_ = 50;
    int appliedTemperature_ = -500;
    ObjectRef<NiNode> shadowLight_;
    std::vector<ObjectRef<NiTexture>> starTextures_;
    std::array<ObjectRef<NiTexture>, kCloudLayerCount> cloudTextures_;
    std::vector<ObjectRef<NiParticles>> starFields_;
    float previousUpdate_ = 0.0f;
    SkyGradient canopy_;
    SkyGradient cloudColours_;
    SkyLightSet lights_;
    float stormStrength_ = 0.0f;
    float appliedStormStrength_ = -1.0f;
    float precipitationStrength_ = -1.0f;
    float rainAmount_ = 0.0f;
    float snowAmount_ = 0.0f;
    NiColor waterTint_;
    NiColor dayTint_{0.3960784f, 0.5568628f, 0.5568628f};
    NiColor nightTint_{1.0f, 1.0f, 1.0f};
    float fadeWeight_ = 0.0f;
    float appliedFadeWeight_ = -1.0f;
    float nightAmbientBoost_ = 0.0f;
    float dayBoost_ = 0.0f;
    float nightBoost_ = 0.5f;
    std::vector<std::unique_ptr<CelestialObject>> celestials_;
    bool hasModelObject_ = false;
};
