/*
 * Turns a sky's ini file into a SkyConfig, the plain values for gradients, lights, clouds, stars
 * and celestial objects. The reader works on one current section: FindSection moves it and the key
 * reads that follow look there, so each helper either finds its own section or counts on the
 * caller having just done so. ReadSkyConfig drives the passes in a fixed order, because the star
 * and celestial passes use the star maximum and data path taken from [main] earlier. Missing keys
 * seldom stop anything; they fall back to a default or to a related value read just before.
 */
#include "game/environment/sky/sky_config.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "game/environment/sky/sky_values.h"
#include "util/ini/ini_reader.h"

namespace {

constexpr int kTextSize = 80;
constexpr int kLongTextSize = 260;
constexpr float kDegreesToRadians = 0.01745328f;
constexpr float kDefaultAzimuthDegrees = 3.14159f;  // degrees, as the file's default reads
constexpr float kDefaultDistance = 1000.0f;
// Three quarters of a turn in radians; the moon's value below is one quarter, so at midnight the
// two stand half a turn apart: 4.712385 - 1.570795 = 3.14159.
constexpr float kSunMidnight = 4.712385f;
constexpr float kMoonMidnight = 1.570795f;
constexpr int kSrcAlpha = 6;
constexpr int kOne = 0;
constexpr int kInvSrcAlpha = 7;
constexpr NiRGBA kClear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr NiRGBA kOpaqueBlack{0.0f, 0.0f, 0.0f, 1.0f};

// The position of a name is its index into the phases arrays of gradients and lights, so
// reordering this list would file dawn's colours under another phase.
const char* const kPhaseNames[kSkyPhaseCount] = {"dawn", "day", "dusk", "night"};
// This table and the speed and tile tables below share one index per cloud layer; they must keep
// the same order or a layer gets another's speed or tiling.
const char* const kCloudTextureKeys[kCloudLayerCount] = {"cloud_top_texture", "cloud_top_texture2",
                                                         "cloud_bot_texture", "cloud_bot_texture2"};
const char* const kCloudSpeedKeys[kCloudLayerCount] = {"cloud_top_speed", "cloud_top_speed2", "cloud_bot_speed",
                                                       "cloud_bot_speed2"};
const char* const kCloudTileKeys[kCloudLayerCount] = {"cloud_top_tile", "cloud_top_tile2", "cloud_bot_tile",
                                                      "cloud_bot_tile2"};
const char* const kStarTextureKeys[kMaxStarTextures] = {"star_texture",   "star_texture01", "star_texture02",
                                                        "star_texture03", "star_texture04", "star_texture05"};
// Prefixes of the keys in a celestial section. The index is also the layer's slot in the object's
// layers array, so the order has to agree with the layer constants that the sun and moon readers
// use.
const char* const kLayerNames[kCelestialLayerCount] = {"shape", "flare", "glow", "back"};

// Joins a phase and a suffix into a key: "dawn" and "zenith" give "dawn_zenith".
std::string Key(const char* phase, const char* suffix) { return std::string(phase) + "_" + suffix; }

// The text of a key, or nothing when it is missing.
bool ReadText(IniReader& reader, const char* key, std::string& out, int size = kTextSize) {
    std::vector<char> text(static_cast<std::size_t>(size));
    // On a missing key out is left untouched, so whatever the caller had there stays as the
    // default.
    if (!reader.GetString(key, text.data(), size, "")) return false;
    out = text.data();
    return true;
}

// Unlike ReadText, this treats a key that is present but empty like a missing one: both give the
// fallback.
std::string TextOr(IniReader& reader, const char* key, const std::string& fallback, int size = kTextSize) {
    std::string text;
    return ReadText(reader, key, text, size) && !text.empty() ? text : fallback;
}

// Fills all phases from the current section. A colour that is missing becomes fully transparent
// black.
void ReadGradientSection(IniReader& reader, SkyGradient& gradient) {
    for (int p = 0; p < kSkyPhaseCount; ++p) {
        GradientColours& c = gradient.phases[static_cast<std::size_t>(p)];
        c.zenith = ReadSkyColour(reader, Key(kPhaseNames[p], "zenith").c_str(), kClear);
        c.nadir = ReadSkyColour(reader, Key(kPhaseNames[p], "nadir").c_str(), kClear);
        for (int k = 0; k < kGradientRings; ++k) {
            // Rings count from 1 in the file and from 0 in the array: dawn_east1 goes to east[0].
            const std::string ring = std::to_string(k + 1);
            c.east[static_cast<std::size_t>(k)] = ReadSkyColour(reader, Key(kPhaseNames[p], ("east" + ring).c_str()).c_str(), kClear);
            c.west[static_cast<std::size_t>(k)] = ReadSkyColour(reader, Key(kPhaseNames[p], ("west" + ring).c_str()).c_str(), kClear);
        }
    }
}

void ReadLightSection(IniReader& reader, SkyLightSet& lights) {
    for (int p = 0; p < kSkyPhaseCount; ++p) {
        LightValues& v = lights.phases[static_cast<std::size_t>(p)];
        v.ambient = ReadLightColour(reader, Key(kPhaseNames[p], "ambient_light").c_str());
        v.dynamic = ReadLightColour(reader, Key(kPhaseNames[p], "dynamic_light").c_str());
        v.fog = ReadLightColour(reader, Key(kPhaseNames[p], "distance_fog").c_str());
        v.ambientAmount = ReadSkyFloat(reader, Key(kPhaseNames[p], "ambient_light_amount").c_str(), 0.0f);
        v.dynamicAmount = ReadSkyFloat(reader, Key(kPhaseNames[p], "dynamic_light_amount").c_str(), 0.0f);
    }
}

// The six colour sections in their order; reading stops at the first one
// that is missing.
void ReadColourSections(IniReader& reader, SkyConfig& config) {
    // Each row sets exactly one of the two pointers, and the one that is set decides which reader
    // handles the section.
    struct Section {
        const char* name;
        SkyGradient* gradient;
        SkyLightSet* lights;
    };
    const Section sections[] = {
        {"canopy_color_clear", &config.canopy[kClearSet], nullptr},
        {"cloud_color_clear", &config.clouds[kClearSet], nullptr},
        {"lights_and_fog_clear", nullptr, &config.lights[kClearSet]},
        {"canopy_color_stormy", &config.canopy[kStormySet], nullptr},
        {"cloud_color_stormy", &config.clouds[kStormySet], nullptr},
        {"lights_and_fog_stormy", nullptr, &config.lights[kStormySet]},
    };
    for (const Section& section : sections) {
        // Leaves the whole function, not just this row. A file with canopy_color_clear but no
        // cloud_color_clear keeps the defaults for its clouds, its lights and all stormy sets,
        // even if those later sections exist.
        if (!reader.FindSection(section.name)) return;
        if (section.gradient != nullptr) ReadGradientSection(reader, *section.gradient);
        if (section.lights != nullptr) ReadLightSection(reader, *section.lights);
    }
}

// Needs [main] to be the current section.
void ReadMainValues(IniReader& reader, SkyConfig& config) {
    config.dataPath = TextOr(reader, "data_path", "");
    for (int i = 0; i < kCloudLayerCount; ++i) ReadText(reader, kCloudTextureKeys[i], config.cloudTextures[static_cast<std::size_t>(i)]);
    for (const char* key : kStarTextureKeys) {
        std::string texture;
        // Star textures are packed without gaps, whereas the cloud textures above keep fixed
        // slots: with only star_texture and star_texture02 given, the second lands at index 1.
        if (ReadText(reader, key, texture)) config.starTextures.push_back(texture);
    }
    for (int i = 0; i < kCloudLayerCount; ++i) {
        config.cloudSpeeds[static_cast<std::size_t>(i)] = ReadSkyFloat(reader, kCloudSpeedKeys[i], 0.0f);
        config.cloudTiles[static_cast<std::size_t>(i)] = ReadSkyFloat(reader, kCloudTileKeys[i], 0.0f);
    }
    // At least one star, even when the key is missing or zero. StarCount and ReadStarClasses take
    // this as their limit, so it must be set before they run.
    config.maxStars = std::clamp(ReadSkyInt(reader, "max_stars", 0), 1, kMaxStarCount);
    config.starScale = ReadSkyFloat(reader, "star_scale", 0.0f);
    config.starDistance = ReadSkyFloat(reader, "star_distance", 0.0f);
    config.debugStormPercent = ReadSkyFloat(reader, "debug_storm_percent", 0.0f);
}

// A count of stars: "N%" of the maximum, or a whole number; kept within
// 0..maximum.
int StarCount(const std::string& text, int maxStars) {
    // Kept as a double so that a percentage loses its fraction only in the final cast: "33%" of 10
    // is 3.3 and gives 3. atof stops at the percent sign, empty text counts as 0, and "150%" is
    // cut to the maximum.
    double value = 0.0;
    if (!text.empty() && text.back() == '%') {
        value = std::atof(text.c_str()) * 0.01 * maxStars;
    } else {
        value = std::atoi(text.c_str());
    }
    return static_cast<int>(std::clamp(value, 0.0, static_cast<double>(maxStars)));
}

// The classes of the star colour sections. Lists of different lengths give
// no usable classes; then one white class takes every star, as it does when
// the counts fall short of the maximum.
void ReadStarClasses(IniReader& reader, SkyConfig& config) {
    std::vector<NiRGBA> colours;
    std::vector<int> counts;
    for (int s = 1; s <= kMaxStarColourSections; ++s) {
        char name[32];
        std::snprintf(name, sizeof name, "star_color%02d", s);
        // Section numbers may have gaps; a missing one is skipped and the search goes on.
        if (!reader.FindSection(name)) continue;
        char text[kTextSize];
        if (reader.GetString("color", text, sizeof text, "")) colours.push_back(ParseSkyColour(text));
        if (reader.GetString("count", text, sizeof text, "")) counts.push_back(StarCount(text, config.maxStars));
    }
    int total = 0;
    if (colours.size() == counts.size()) {
        for (std::size_t i = 0; i < colours.size(); ++i) {
            config.starClasses.push_back({colours[i], counts[i]});
            // Capped so the remainder below can't go negative. With a maximum of 1000, counts of
            // 600 and 300 leave a white class of 100; counts of 600 and 700 leave none, and the
            // classes then add up to 1300, more than the maximum.
            total = std::min(total + counts[i], config.maxStars);
        }
    }
    if (total < config.maxStars) config.starClasses.push_back({{1.0f, 1.0f, 1.0f, 1.0f}, config.maxStars - total});
}

// Turns a file angle into radians that run the other way and start a quarter turn on: 0 gives
// 1.570795, and 180 gives -1.5708, which wraps to about 4.712. At most one turn is added or taken
// off, so the result is sure to lie within one turn only for angles near that range, such as -360
// to 360.
float AzimuthFromDegrees(float degrees) {
    float azimuth = 1.570795f - degrees * kDegreesToRadians;
    if (azimuth < 0.0f) azimuth += kSkyTwoPi;
    if (azimuth > kSkyTwoPi) azimuth -= kSkyTwoPi;
    return azimuth;
}

// Builds the sun from the flat sun keys of [main], which must be current. Each colour may serve as
// the default of a later one (storm from base, noon storm from noon), so the reads must stay in
// this order. The back layer is not filled.
CelestialConfig ReadSun(IniReader& reader) {
    CelestialConfig sun;
    CelestialLayerConfig& shape = sun.layers[kShapeLayer];
    CelestialLayerConfig& flare = sun.layers[kFlareLayer];
    CelestialLayerConfig& glow = sun.layers[kGlowLayer];
    ReadText(reader, "sun_texture", shape.texture);
    ReadText(reader, "sunflare_texture", flare.texture);
    ReadText(reader, "sunglow_texture", glow.texture);
    LayerColours& s = shape.colours;
    s.base = ReadSkyColour(reader, "sundisk_color", kClear);
    s.storm = ReadSkyColour(reader, "sundisk_color_storm", s.base);
    // Without a noon colour the disk keeps its base tint but with zero alpha; the flare instead
    // repeats its base and the glow turns opaque white.
    s.apex = ReadSkyColour(reader, "sundisk_color_noon", {s.base.r, s.base.g, s.base.b, 0.0f});
    s.apexStorm = ReadSkyColour(reader, "sundisk_color_noon_storm", s.apex);
    LayerColours& f = flare.colours;
    f.base = ReadSkyColour(reader, "sunflare_color", kClear);
    f.storm = ReadSkyColour(reader, "sunflare_color_storm", f.base);
    f.apex = ReadSkyColour(reader, "sunflare_color_noon", f.base);
    f.apexStorm = ReadSkyColour(reader, "sunflare_color_noon_storm", f.apex);
    LayerColours& g = glow.colours;
    g.base = ReadSkyColour(reader, "sunglow_color", kClear);
    g.storm = ReadSkyColour(reader, "sunglow_color_storm", g.base);
    g.apex = ReadSkyColour(reader, "sunglow_color_noon", {1.0f, 1.0f, 1.0f, 1.0f});
    g.apexStorm = ReadSkyColour(reader, "sunglow_color_noon_storm", g.apex);
    shape.scale = ReadSkyFloat(reader, "sun_scale", 0.0f);
    flare.scale = ReadSkyFloat(reader, "sunflare_scale", 0.0f);
    glow.scale = ReadSkyFloat(reader, "sunglow_scale", 0.0f);
    sun.distance = ReadSkyFloat(reader, "sun_distance", 0.0f);
    sun.eclipticAngle = ReadSkyFloat(reader, "ecliptic_angle", 0.0f) * kDegreesToRadians;
    sun.dayObject = true;
    sun.renderAfterClouds = true;
    sun.orbits = true;
    sun.elevationAtMidnight = kSunMidnight;
    // Source alpha with a destination factor of one adds the sun's layers to what is already
    // drawn, so they brighten the sky and never darken it.
    for (CelestialLayerConfig* layer : {&shape, &flare, &glow}) {
        layer->sourceBlend = kSrcAlpha;
        layer->destBlend = kOne;
    }
    return sun;
}

// Builds the moon from [main], which must be current. Only base colours and the glow's midnight
// colour are read; the storm colours, the flare layer and the day flag keep their defaults.
CelestialConfig ReadMoon(IniReader& reader, const std::string& sunGlowTexture) {
    CelestialConfig moon;
    CelestialLayerConfig& shape = moon.layers[kShapeLayer];
    CelestialLayerConfig& glow = moon.layers[kGlowLayer];
    CelestialLayerConfig& back = moon.layers[kBackLayer];
    ReadText(reader, "moon_texture", shape.texture);
    ReadText(reader, "moonback_texture", back.texture);
    // A moon without a glow texture of its own borrows the sun's, which may itself be empty.
    glow.texture = TextOr(reader, "moonglow_texture", sunGlowTexture);
    shape.colours.base = ReadSkyColour(reader, "moon_color", kClear);
    back.colours.base = ReadSkyColour(reader, "moonback_color", kClear);
    glow.colours.base = ReadSkyColour(reader, "moonglow_color", kOpaqueBlack);
    glow.colours.apex = ReadSkyColour(reader, "moonglow_midnight", kOpaqueBlack);
    glow.scale = ReadSkyFloat(reader, "moonglow_scale", 0.0f);
    shape.scale = ReadSkyFloat(reader, "moon_scale", 0.0f);
    // The back has no scale key; it takes the shape's so that both discs match, and therefore must
    // come after it.
    back.scale = shape.scale;
    moon.distance = ReadSkyFloat(reader, "moon_distance", 0.0f);
    moon.eclipticAngle = ReadSkyFloat(reader, "ecliptic_angle", 0.0f) * kDegreesToRadians;
    moon.orbits = true;
    moon.elevationAtMidnight = kMoonMidnight;
    // Unlike the sun's layers these blend by alpha, so an opaque part of the moon covers what is
    // behind it.
    for (CelestialLayerConfig* layer : {&shape, &glow, &back}) {
        layer->sourceBlend = kSrcAlpha;
        layer->destBlend = kInvSrcAlpha;
    }
    return moon;
}

// Reads one object from the current numbered section, with the same four layers as the sun and
// moon but blend modes, orbit and draw order chosen by the file.
CelestialConfig ReadCelestialSection(IniReader& reader, const std::string& dataPath) {
    CelestialConfig object;
    for (int l = 0; l < kCelestialLayerCount; ++l) {
        CelestialLayerConfig& layer = object.layers[static_cast<std::size_t>(l)];
        const std::string name = kLayerNames[l];
        ReadText(reader, (name + "_texture").c_str(), layer.texture);
        LayerColours& c = layer.colours;
        c.base = ReadSkyColour(reader, (name + "_color").c_str(), kOpaqueBlack);
        c.storm = ReadSkyColour(reader, (name + "_color_storm").c_str(), c.base);
        c.apex = ReadSkyColour(reader, (name + "_color_apex").c_str(), c.base);
        c.apexStorm = ReadSkyColour(reader, (name + "_color_apex_storm").c_str(), c.apex);
        layer.sourceBlend = ReadBlendFactor(reader, (name + "_source_blend").c_str(), "ALPHA_SRCALPHA");
        layer.destBlend = ReadBlendFactor(reader, (name + "_dest_blend").c_str(), "ALPHA_ONE");
        layer.scale = ReadSkyFloat(reader, (name + "_scale").c_str(), 0.0f);
    }
    object.distance = ReadSkyFloat(reader, "distance", kDefaultDistance);
    object.eclipticAngle = ReadSkyFloat(reader, "ecliptic_angle", 0.0f) * kDegreesToRadians;
    // The default is taken as degrees too: 3.14159 degrees is about 0.0548 radians, which gives an
    // azimuth near 1.516.
    object.azimuth = AzimuthFromDegrees(ReadSkyFloat(reader, "azimuth", kDefaultAzimuthDegrees));
    object.elevationAtMidnight = ReadSkyFloat(reader, "elevation_at_midnight", 0.0f) * kDegreesToRadians;
    object.orbits = ReadSkyFlag(reader, "orbit");
    object.dayObject = ReadSkyFlag(reader, "day_object");
    object.renderAfterClouds = ReadSkyFlag(reader, "render_after_clouds");
    ReadText(reader, "nif", object.nif);
    // Falls back to the data path of [main], which is why that section has to be read before the
    // celestial objects.
    object.nifDataPath = TextOr(reader, "nif_data_path", dataPath, kLongTextSize);
    object.nifScale = ReadSkyFloat(reader, "nif_scale", 1.0f);
    return object;
}

void ReadCelestials(IniReader& reader, SkyConfig& config) {
    // The star pass has moved the reader to other sections, and the sun and moon keys live in
    // [main].
    reader.FindSection("main");
    std::string texture;
    // The presence of the texture key decides whether there is a sun at all; the text read here is
    // only a probe, since ReadSun reads it again. The moon works the same way.
    if (ReadText(reader, "sun_texture", texture)) config.celestials.push_back(ReadSun(reader));
    if (ReadText(reader, "moon_texture", texture)) {
        std::string sunGlow;
        // Read on its own, so the moon can borrow the glow texture even when the file gives no
        // sun.
        ReadText(reader, "sunglow_texture", sunGlow);
        config.celestials.push_back(ReadMoon(reader, sunGlow));
    }
    for (int s = 1; s <= kMaxCelestialSections; ++s) {
        char name[32];
        std::snprintf(name, sizeof name, "celestial_object%02d", s);
        // Objects are listed as sun, moon, then sections by number, and a missing one moves those
        // after it up a place.
        if (reader.FindSection(name)) config.celestials.push_back(ReadCelestialSection(reader, config.dataPath));
    }
}

}  // namespace

SkyConfig ReadSkyConfig(IniReader& reader, bool opened) {
    SkyConfig config;
    config.opened = opened;
    // A file that did not open gives a config of plain defaults, and the reader is not touched.
    if (!opened) return config;
    config.hasMain = reader.FindSection("main");
    if (config.hasMain) {
        ReadColourSections(reader, config);
        // The colour pass left the reader in another section; without this the main values would
        // be looked up there.
        reader.FindSection("main");
        ReadMainValues(reader, config);
    }
    // Runs even without [main]; the star limit is then the default of SkyConfig.
    ReadStarClasses(reader, config);
    if (reader.FindSection("main")) config.starSeed = ReadSkyInt(reader, "star_seed", 1);
    // Without [main] a file gives no celestial objects, not even its own
    // [celestial_object..] sections.
    if (config.hasMain) ReadCelestials(reader, config);
    return config;
}

// The slash is put in even when a part is empty, so an empty data path gives "/name".
std::string SkyTexturePath(const std::string& dataPath, const std::string& name) { return dataPath + "/" + name; }
