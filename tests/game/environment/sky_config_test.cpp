// Reading sky files: value kinds with short, quoted and commented fields,
// the order rules of the colour sections, the star classes (with the white
// class that takes lists of different lengths), counts kept in range, and
// the sun, moon and further celestial objects with their defaults.

#include <gtest/gtest.h>

#include <string>

#include "game/environment/sky/sky_config.h"
#include "game/environment/sky/sky_values.h"
#include "util/ini/ini_reader.h"
#include "util/stream/memory_stream.h"

namespace {

// The second argument of ReadSkyConfig is false exactly when text is empty, so an empty string is
// how a test gets the result for a file that did not open. The text goes in by pointer and length,
// so it needs no terminator.
SkyConfig Read(const std::string& text) {
    MemoryStream stream;
    stream.InitCopy(text.data(), static_cast<std::int32_t>(text.size()));
    IniReader reader(stream);
    return ReadSkyConfig(reader, !text.empty());
}

// The tolerance of 1e-4 is far below one step of a colour byte, 1/255 or about 0.0039, so rounding
// passes but a field that is off by one does not.
void ExpectColour(const NiRGBA& c, float r, float g, float b, float a) {
    EXPECT_NEAR(c.r, r, 1e-4);
    EXPECT_NEAR(c.g, g, 1e-4);
    EXPECT_NEAR(c.b, b, 1e-4);
    EXPECT_NEAR(c.a, a, 1e-4);
}

TEST(SkyValues, ColoursLightColoursAndBlendNames) {
    struct Case {
        const char* text;
        NiRGBA colour;
    };
    // A channel is its field over 255, so 128 gives 0.50196. Fields keep their place: in "51,,102"
    // the empty one is a green of 0, and 102 / 255 = 0.4 still lands in blue. A field that is no
    // number reads as 0, fields after the fourth are dropped, and a missing alpha is 0, not
    // opaque.
    const Case colours[] = {
        {"255, 128, 0", {1.0f, 0.50196f, 0.0f, 0.0f}},
        {"\"255\", \"0\",\"51\",255", {1.0f, 0.0f, 0.2f, 1.0f}},
        {"", {0.0f, 0.0f, 0.0f, 0.0f}},
        {"51,,102", {0.2f, 0.0f, 0.4f, 0.0f}},
        {"x, 255, 255, 255, 255, 255", {0.0f, 1.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : colours) {
        SCOPED_TRACE(c.text);
        ExpectColour(ParseSkyColour(c.text), c.colour.r, c.colour.g, c.colour.b, c.colour.a);
    }
    const NiColor light = ParseLightColour("255,51");
    EXPECT_NEAR(light.r, 1.0f, 1e-5);
    EXPECT_NEAR(light.g, 0.2f, 1e-5);
    EXPECT_EQ(light.b, 0.0f);

    struct Blend {
        const char* name;
        int value;
    };
    // Letter case does not matter. An unknown or empty name yields 0, which is also the value of
    // ALPHA_ONE, so the result alone cannot tell a misspelt name from that one.
    const Blend blends[] = {{"ALPHA_ONE", 0},       {"alpha_zero", 1},          {"Alpha_InvSrcAlpha", 7},
                            {"ALPHA_SRCALPHASAT", 10}, {"ALPHA_SOMETHING", 0}, {"", 0}};
    for (const Blend& b : blends) EXPECT_EQ(BlendFactorFromName(b.name), b.value) << b.name;
}

TEST(SkyConfig, UnopenedOrMainlessFilesKeepTheDefaults) {
    // The second and third texts hold well-formed sections with values unlike the defaults, so
    // they would show in the result if they were read without a [main].
    for (const std::string& text : {std::string(), std::string("[canopy_color_clear]\nday_zenith=255,0,0,255\n"),
                                    std::string("[celestial_object01]\nshape_scale=20\norbit=true\n")}) {
        const SkyConfig config = Read(text);
        EXPECT_FALSE(config.hasMain);
        EXPECT_TRUE(config.starTextures.empty());
        EXPECT_TRUE(config.celestials.empty());
        // Zero marks a config that read no [main]; once that section exists the count is raised to
        // at least 1.
        EXPECT_EQ(config.maxStars, 0) << "no star field";
        EXPECT_TRUE(config.starClasses.empty());
        // An untouched colour is opaque black. A key missing from a section that was read gives
        // alpha 0 instead, so the alpha tells the two cases apart.
        ExpectColour(config.canopy[kClearSet].phases[kDayPhase].zenith, 0, 0, 0, 1);
    }
}

TEST(SkyConfig, ColourSectionsStopAtTheFirstMissingOne) {
    // The colour sections form a chain: clear canopy, clear clouds, clear lights and then the
    // stormy sets. This text leaves out the third link, so the stormy canopy is present but must
    // stay unread.
    const SkyConfig config = Read(
        "[main]\ncloud_top_speed=10 ; a comment\n"
        "[canopy_color_clear]\nday_zenith=255,0,0,255\n"
        "[cloud_color_clear]\ndusk_east2=0,255,0,255\n"
        "[canopy_color_stormy]\nday_zenith=0,0,255,255\n");
    ExpectColour(config.canopy[kClearSet].phases[kDayPhase].zenith, 1, 0, 0, 1);
    // Present section, missing key: transparent black.
    ExpectColour(config.canopy[kClearSet].phases[kNightPhase].west[3], 0, 0, 0, 0);
    // Key numbers start at 1 and array indexes at 0, so dusk_east2 lands in east[1].
    ExpectColour(config.clouds[kClearSet].phases[kDuskPhase].east[1], 0, 1, 0, 1);
    // The clear lights are missing, so nothing after them is read.
    ExpectColour(config.canopy[kStormySet].phases[kDayPhase].zenith, 0, 0, 0, 1);
    EXPECT_EQ(config.cloudSpeeds[kCloudTop], 10.0f);

    // The chain can also break at its first link: without the clear canopy the cloud section is
    // passed over although it is there, while the values of [main] are kept.
    const SkyConfig noCanopy = Read("[main]\nmax_stars=5\n[cloud_color_clear]\nday_zenith=255,255,255,255\n");
    ExpectColour(noCanopy.clouds[kClearSet].phases[kDayPhase].zenith, 0, 0, 0, 1);
    EXPECT_EQ(noCanopy.maxStars, 5);
}

TEST(SkyConfig, LightSectionsGiveColoursAndAmounts) {
    // The two empty sections have to be here. Without them the chain would stop before the lights
    // and every value below would keep its default.
    const SkyConfig config = Read(
        "[main]\n[canopy_color_clear]\n[cloud_color_clear]\n[lights_and_fog_clear]\n"
        "dawn_ambient_light=255,0,51\ndawn_dynamic_light=0,255\ndawn_distance_fog=51,51,51\n"
        "dawn_ambient_light_amount=0.75\ndawn_dynamic_light_amount=1.5\n");
    const LightValues& dawn = config.lights[kClearSet].phases[kDawnPhase];
    EXPECT_EQ(dawn.ambient.r, 1.0f);
    EXPECT_EQ(dawn.ambient.g, 0.0f);
    EXPECT_NEAR(dawn.ambient.b, 0.2f, 1e-6);
    EXPECT_NEAR(dawn.dynamic.g, 1.0f, 1e-6);
    EXPECT_EQ(dawn.dynamic.b, 0.0f);
    EXPECT_NEAR(dawn.fog.r, 0.2f, 1e-6);
    EXPECT_EQ(dawn.ambientAmount, 0.75f);
    // An amount above 1 is kept as written; only the colour fields are scaled.
    EXPECT_EQ(dawn.dynamicAmount, 1.5f);
    EXPECT_EQ(config.lights[kClearSet].phases[kDayPhase].ambient, (NiColor{}));
}

TEST(SkyConfig, StarTexturesCountsAndClasses) {
    struct Case {
        const char* name;
        std::string stars;
        int maxStars;
        std::vector<int> counts;  // the classes' counts, the last one white when appended
    };
    // A percentage is taken of max_stars, and a white class gets what the others leave: 50% of 300
    // is 150, a whole 10 follows, and 300 - 150 - 10 = 140 stay white. A count of 500% is cut from
    // 1500 to 300, so no white class is added. A count of -20 becomes 0 but keeps its class. Two
    // colours with one count end as a single class of 300.
    const Case cases[] = {
        {"percent and whole counts", "[star_color01]\ncolor=255,0,0,255\ncount=50%\n[star_color02]\ncolor=0,0,255,255\ncount=10\n", 300, {150, 10, 140}},
        {"no sections: one white class", "", 300, {300}},
        {"two colours and one count", "[star_color01]\ncolor=1,1,1,1\ncount=5\n[star_color02]\ncolor=2,2,2,2\n", 300, {300}},
        {"counts beyond the maximum", "[star_color01]\ncolor=1,1,1,1\ncount=500%\n", 300, {300}},
        {"negative counts", "[star_color01]\ncolor=1,1,1,1\ncount=-20\n", 300, {0, 300}},
        {"a negative maximum", "", 1, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An expected maximum of 1 marks the row with the negative input: it writes -40 to the
        // file and expects 1 back.
        const std::string maxLine = c.maxStars == 1 ? "max_stars=-40\n" : "max_stars=" + std::to_string(c.maxStars) + "\n";
        const SkyConfig config = Read("[main]\nstar_texture=a.tga\nstar_texture03=b.tga\n" + maxLine + c.stars);
        EXPECT_EQ(config.maxStars, c.maxStars);
        // The sizes must agree before the loop, which indexes both lists with the same i.
        ASSERT_EQ(config.starClasses.size(), c.counts.size());
        for (std::size_t i = 0; i < c.counts.size(); ++i) EXPECT_EQ(config.starClasses[i].count, c.counts[i]) << i;
        EXPECT_EQ(config.starTextures, (std::vector<std::string>{"a.tga", "b.tga"}));
    }
    EXPECT_EQ(Read("[main]\nmax_stars=0\n").maxStars, 1);
    EXPECT_EQ(Read("[main]\nmax_stars=900000\n").maxStars, kMaxStarCount);
    EXPECT_EQ(Read("[main]\n").starSeed, 1);
    EXPECT_EQ(Read("[main]\nstar_seed=77\n").starSeed, 77);
}

TEST(SkyConfig, SunAndMoonWithTheirDefaults) {
    const SkyConfig config = Read(
        "[main]\nsun_texture=sun.tga\nsunglow_texture=glow.tga\nsundisk_color=255,255,0,255\nsun_scale=40\n"
        "sun_distance=800\necliptic_angle=30\nmoon_texture=moon.tga\nmoon_scale=20\nmoon_distance=700\n");
    // The sun comes first and the moon second; the indexes below rely on that order.
    ASSERT_EQ(config.celestials.size(), 2u);
    const CelestialConfig& sun = config.celestials[0];
    EXPECT_TRUE(sun.dayObject);
    EXPECT_TRUE(sun.renderAfterClouds);
    EXPECT_TRUE(sun.orbits);
    // This is 1.5 x 3.14159, the lowest point of the circle. Half a day later the sun is at its
    // highest, while the moon's 1.570795 puts it there at midnight.
    EXPECT_NEAR(sun.elevationAtMidnight, 4.712385f, 1e-6);
    EXPECT_NEAR(sun.eclipticAngle, 30 * 0.01745328f, 1e-6);
    const LayerColours& disc = sun.layers[kShapeLayer].colours;
    // The single sundisk_color fills both the normal and the storm colour, since the text gives no
    // separate storm colour.
    ExpectColour(disc.base, 1, 1, 0, 1);
    ExpectColour(disc.storm, 1, 1, 0, 1);
    ExpectColour(disc.apex, 1, 1, 0, 0);  // the noon colour defaults to a transparent disc
    ExpectColour(sun.layers[kGlowLayer].colours.apex, 1, 1, 1, 1);
    // Here 0 is the number of ALPHA_ONE, while the moon's disc below defaults to 7,
    // ALPHA_INVSRCALPHA.
    EXPECT_EQ(sun.layers[kShapeLayer].destBlend, 0);
    EXPECT_EQ(sun.layers[kBackLayer].scale, 0.0f);

    const CelestialConfig& moon = config.celestials[1];
    EXPECT_FALSE(moon.dayObject);
    EXPECT_NEAR(moon.elevationAtMidnight, 1.570795f, 1e-6);
    // The moon's back layer takes its size from moon_scale; the sun's has scale 0.
    EXPECT_EQ(moon.layers[kBackLayer].scale, 20.0f);
    EXPECT_EQ(moon.layers[kGlowLayer].texture, "glow.tga");  // the sun's glow by default
    EXPECT_EQ(moon.layers[kShapeLayer].destBlend, 7);
    ExpectColour(moon.layers[kGlowLayer].colours.base, 0, 0, 0, 1);
}

TEST(SkyConfig, CelestialSectionsInNumberOrderAtMostTen) {
    std::string text = "[main]\ndata_path=sky\n";
    // The sections are written from 11 down to 1, so a reader that kept the order of the file
    // would put 1100 first. Each distance is 100 times its section number, which identifies the
    // object later.
    for (int s = 11; s >= 1; --s) {
        char section[64];
        std::snprintf(section, sizeof section, "[celestial_object%02d]\ndistance=%d\n", s, 100 * s);
        text += section;
    }
    text += "[celestial_object03]\n";
    const SkyConfig config = Read(text);
    // Eleven numbers and a repeated 03 give ten objects: the repeat adds none, and section 11 is
    // beyond the limit.
    ASSERT_EQ(config.celestials.size(), 10u);
    EXPECT_EQ(config.celestials[0].distance, 100.0f);
    EXPECT_EQ(config.celestials[9].distance, 1000.0f);
    const CelestialConfig& first = config.celestials[0];
    // Without an azimuth key the angle is a quarter turn less 3.14159 degrees, about 1.516
    // radians.
    EXPECT_NEAR(first.azimuth, 1.570795f - 3.14159f * 0.01745328f, 1e-5);
    EXPECT_FALSE(first.orbits);
    EXPECT_EQ(first.nifDataPath, "sky");
    EXPECT_EQ(first.nifScale, 1.0f);
    ExpectColour(first.layers[kFlareLayer].colours.apexStorm, 0, 0, 0, 1);
    EXPECT_EQ(first.layers[kGlowLayer].sourceBlend, 6);

    // One glow colour also serves as its storm colour, and the apex colour as its own storm
    // version, so two keys fill four colours.
    const SkyConfig custom = Read(
        "[main]\n[celestial_object01]\nglow_color=255,0,0,255\nglow_color_apex=0,255,0,255\nazimuth=270\n"
        "orbit=True\nday_object=yes\nelevation_at_midnight=90\nback_dest_blend=alpha_invsrcalpha\n");
    const CelestialConfig& object = custom.celestials.at(0);
    ExpectColour(object.layers[kGlowLayer].colours.storm, 1, 0, 0, 1);
    ExpectColour(object.layers[kGlowLayer].colours.apexStorm, 0, 1, 0, 1);
    // Degrees are turned into radians and taken from a quarter turn: 1.570795 - 4.712385 =
    // -3.14159. A negative result gets one full turn added, which gives 3.14159 here.
    EXPECT_NEAR(object.azimuth, 1.570795f - 270 * 0.01745328f + 6.28318f, 1e-4);
    EXPECT_TRUE(object.orbits);
    // The word "yes" does not count as true, whereas "True" does for orbit, whatever its case.
    EXPECT_FALSE(object.dayObject);
    EXPECT_NEAR(object.elevationAtMidnight, 1.570795f, 1e-4);
    EXPECT_EQ(object.layers[kBackLayer].destBlend, 7);
}

TEST(SkyConfig, MalformedRowsReadAsTheirDefaults) {
    // Rows without "=", an unclosed section name, texts beyond their 80
    // characters, numbers that are not numbers and a section that repeats.
    const std::string longName(200, 'x');
    const SkyConfig config = Read(
        "[main\ndata_path\n[main]\n=\nstar_texture=" + longName + "\nmax_stars=lots\nstar_scale=-\n"
        "cloud_top_speed=1e40000\nsun_texture=\nsun_scale=abc\nsun_distance=12,5\n"
        "[canopy_color_clear]\nday_zenith=255;0,0,0\nday_east1=,,,,\n"
        "[celestial_object01]\nazimuth=-7200\nnif=\n[celestial_object01]\ndistance=5\n");
    ASSERT_TRUE(config.hasMain);
    EXPECT_EQ(config.dataPath, "");
    ASSERT_EQ(config.starTextures.size(), 1u);
    // Of the 200 characters 79 are kept, one fewer than the 80 of the limit.
    EXPECT_EQ(config.starTextures[0], std::string(79, 'x'));
    // A word reads as 0, which the lower limit then raises to 1.
    EXPECT_EQ(config.maxStars, 1);
    EXPECT_EQ(config.starScale, 0.0f);
    // The semicolon starts a comment inside the value, so just "255" is left and the other three
    // channels read as 0.
    ExpectColour(config.canopy[kClearSet].phases[kDayPhase].zenith, 1, 0, 0, 0);
    ExpectColour(config.canopy[kClearSet].phases[kDayPhase].east[0], 0, 0, 0, 0);
    // An empty sun_texture still makes a sun (the key is there), with no
    // texture and scale 0; a repeated section is read once, from the first.
    ASSERT_EQ(config.celestials.size(), 2u);
    EXPECT_EQ(config.celestials[0].layers[kShapeLayer].scale, 0.0f);
    // Reading stops at the comma, so "12,5" is 12 and not 12.5.
    EXPECT_EQ(config.celestials[0].distance, 12.0f);
    const CelestialConfig& object = config.celestials[1];
    EXPECT_GE(object.azimuth, -6.28318f);
    // This is the default distance: the 5 stands in the second [celestial_object01], which is
    // ignored.
    EXPECT_EQ(object.distance, 1000.0f);
    EXPECT_TRUE(object.nif.empty());
}

}  // namespace
