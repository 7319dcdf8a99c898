#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/environment/sky/celestial_path.h"
#include "game/environment/sky/sky_phases.h"
#include "game/environment/sky/star_layout.h"

class IniReader;

// Everything a sky file says about one sky, read section by section with the
// file's defaults; counts read from the file are brought into the ranges the
// sky can build.

enum SkyWeatherSet : int { kClearSet = 0, kStormySet = 1 };
enum CloudLayer : int { kCloudTop = 0, kCloudTop2 = 1, kCloudBottom = 2, kCloudBottom2 = 3 };
inline constexpr int kCloudLayerCount = 4;
inline constexpr int kMaxStarTextures = 6;
inline constexpr int kMaxStarColourSections = 20;
inline constexpr int kMaxCelestialSections = 10;
inline constexpr int kMaxStarCount = 65535;

struct CelestialLayerConfig {
    std::string texture;  // empty: none
    LayerColours colours{{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};
    int sourceBlend = 6;  // ALPHA_SRCALPHA
    int destBlend = 0;    // ALPHA_ONE
    float scale = 0.0f;   // half the side; 0: the layer is not built
};

struct CelestialConfig {
    std::array<CelestialLayerConfig, kCelestialLayerCount> layers;
    bool dayObject = false;
    bool renderAfterClouds = false;
    bool orbits = false;
    float distance = 0.0f;
    float eclipticAngle = 0.0f;        // radians
    float azimuth = 0.0f;              // radians
    float elevationAtMidnight = 0.0f;  // radians
    std::string nif;                   // empty: no model
    std::string nifDataPath;
    float nifScale = 1.0f;
};

struct SkyConfig {
    bool opened = false;   // the text source held text
    bool hasMain = false;  // and a [main] section
    // [weather set][phase] colour sections.
    std::array<SkyGradient, 2> canopy;
    std::array<SkyGradient, 2> clouds;
    std::array<SkyLightSet, 2> lights;
    std::string dataPath;
    std::array<std::string, kCloudLayerCount> cloudTextures;  // empty: none
    std::array<float, kCloudLayerCount> cloudSpeeds{};
    std::array<float, kCloudLayerCount> cloudTiles{};
    std::vector<std::string> starTextures;
    int maxStars = 0;  // a file with [main] raises 0 to 1
    float starScale = 0.0f;
    float starDistance = 0.0f;
    float debugStormPercent = 0.0f;
    std::vector<StarClass> starClasses;
    int starSeed = 1;
    std::vector<CelestialConfig> celestials;
};

// Reads a whole sky file; an unopened or [main]-less text keeps the
// defaults (black gradients, no textures, no stars, no celestial objects).
SkyConfig ReadSkyConfig(IniReader& reader, bool opened);

// The texture path of a sky file's texture: data path "/" name.
std::string SkyTexturePath(const std::string& dataPath, const std::string& name);
