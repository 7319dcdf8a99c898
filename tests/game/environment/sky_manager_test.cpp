// One sky built from a sky file: its dome follows the phases of the day,
// storms switch the cloud layers and split into rain and snow by the
// temperature, stars show at night, clouds scroll, and a sky without any
// celestial object keeps the day's colours.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_particles.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/environment/sky/sky_manager.h"
#include "game/environment/weather/precipitation.h"
#include "util/ini/ini_reader.h"
#include "util/stream/memory_stream.h"

namespace {

// Update takes the time of day in seconds, so the tests write hours and multiply by this.
constexpr float kHour = 3600.0f;

// The clear zenith colours lie far apart, so one vertex shows the phase: dawn blue, day red, dusk
// green, night black. The stormy day has a black zenith and blue fog against the clear day's red.
const char* const kSky =
    "[main]\ncloud_top_speed=10\ncloud_top_tile=2\nstar_texture=a.tga\nstar_texture01=b.tga\nmax_stars=101\n"
    "star_distance=900\nstar_scale=4\nsun_texture=sun.tga\nsun_scale=40\nsun_distance=800\n"
    "sundisk_color=255,255,255,255\n"
    "[canopy_color_clear]\n"
    "dawn_zenith=0,0,255,255\nday_zenith=255,0,0,255\ndusk_zenith=0,255,0,255\nnight_zenith=0,0,0,255\n"
    "[cloud_color_clear]\nday_zenith=255,255,255,255\n"
    "[lights_and_fog_clear]\nday_distance_fog=255,0,0\nday_dynamic_light_amount=1\n"
    "[canopy_color_stormy]\nday_zenith=0,0,0,255\n"
    "[cloud_color_stormy]\n[lights_and_fog_stormy]\nday_distance_fog=0,0,255\n"
    "[rain]\nmax_drops=100\nvelocity=100\nceiling=100\nfloor=-100\nouter_radius=50\n"
    "[snow]\nmax_flakes=200\nvelocity=10\nceiling=100\nfloor=-100\nouter_radius=50\n";

struct Built {
    explicit Built(const std::string& text) {
        stream.InitCopy(text.data(), static_cast<std::int32_t>(text.size()));
        IniReader reader(stream);
        sky = std::make_unique<SkyManager>(&reader, true);
        // A weight of 1 leaves the alphas as the sky file gives them; a lower weight scales them
        // down.
        sky->SetFadeWeight(1.0f);
    }
    // Vertex 0 is the top of the dome, so it carries the phase's zenith key and no east or west
    // colour.
    NiRGBA Zenith() const { return sky->Dome().Geometry()->GetModelData()->GetColors()[0]; }
    // Two updates: colours are blended in one and applied in the next.
    void At(float hour, float x = 0.0f) {
        // The clock runs on by one second per call while the hour stands still, so colours settle
        // on a single time of day.
        clock += 0.5f;
        sky->Update(clock, hour * kHour, x);
        clock += 0.5f;
        sky->Update(clock, hour * kHour, x);
    }

    MemoryStream stream;
    std::unique_ptr<SkyManager> sky;
    float clock = 0.0f;
};

TEST(SkyManager, TheDomeFollowsThePhasesOfTheDay) {
    Built b(kSky);
    b.At(12.0f);
    EXPECT_EQ(b.Zenith(), (NiRGBA{1.0f, 0.0f, 0.0f, 1.0f}));
    // Dawn's blue and day's red each count half here, which gives 0.5 in both channels.
    b.At(6.75f);  // halfway from dawn to day
    EXPECT_NEAR(b.Zenith().r, 0.5f, 1e-3);
    EXPECT_NEAR(b.Zenith().b, 0.5f, 1e-3);
    // Halfway again, now from day's red to dusk's green.
    b.At(17.25f);
    EXPECT_NEAR(b.Zenith().r, 0.5f, 1e-3);
    EXPECT_NEAR(b.Zenith().g, 0.5f, 1e-3);
    b.At(23.0f);
    EXPECT_EQ(b.Zenith(), (NiRGBA{0.0f, 0.0f, 0.0f, 1.0f}));
    b.At(12.0f);
    EXPECT_NEAR(b.sky->Lights().fog.r, 1.0f, 1e-6);
    EXPECT_NEAR(b.sky->Lights().dynamicAmount, 1.0f, 1e-6);
}

TEST(SkyManager, StarsShowAtNightOnly) {
    Built b(kSky);
    ASSERT_EQ(b.sky->StarFields().size(), 2u);
    // The 101 stars are shared by two textures: 101 / 2 gives 50 for each field, and the odd one
    // is dropped.
    EXPECT_EQ(b.sky->StarFields()[0]->GetModelData()->GetVertexCount(), 50);
    const struct {
        float hour;
        // At 19:30 and 4:30 the stars are still, or already, hidden, so they show for less than
        // the whole time between dusk and dawn.
        int active;
    } cases[] = {{21.5f, 50}, {12.0f, 0}, {19.5f, 0}, {4.5f, 0}};
    for (const auto& c : cases) {
        b.At(c.hour);
        for (const auto& field : b.sky->StarFields())
            EXPECT_EQ(field->GetModelData()->GetActiveVertexCount(), c.active) << c.hour;
    }
}

TEST(SkyManager, StormsSwitchCloudLayersAndSplitByTemperature) {
    struct Case {
        int temperature;
        float rain;
        float snow;
    };
    // At 35 degrees, midway between all snow at 20 and all rain at 50, both get half. At 65 the
    // rain is down to half with no snow in its place, and at 70 nothing falls.
    const Case cases[] = {{50, 1.0f, 0.0f}, {35, 0.5f, 0.5f}, {20, 0.0f, 1.0f}, {65, 0.5f, 0.0f}, {70, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.temperature);
        Built b(kSky);
        b.sky->Storm().Set(10000.0f, 4000.0f, 0.0f, 1000.0f, 100.0f);
        b.sky->Storm().active = 1;
        b.sky->SetTemperature(c.temperature);
        // An x of 8000 lies where this storm has its full strength, so the amounts depend on the
        // temperature alone.
        b.At(12.0f, 8000.0f);
        EXPECT_NEAR(b.sky->RainAmount(), c.rain, 1e-5);
        EXPECT_NEAR(b.sky->SnowAmount(), c.snow, 1e-5);
        // The amounts scale the limits in the sky file: at 35 degrees 50 of 100 drops and 100 of
        // 200 flakes are active.
        EXPECT_EQ(b.sky->Rain().ActiveCount(), static_cast<int>(100 * c.rain));
        EXPECT_EQ(b.sky->Snow().ActiveCount(), static_cast<int>(200 * c.snow));
        // At 65 degrees the rain is halved, yet clouds, dome and fog must still be fully stormy.
        // At 70 they are the clear day's, although the storm stays active.
        const bool storm = c.temperature < 70;
        // Full storm: only the storm layers; above 70 degrees the clear ones.
        EXPECT_EQ(b.sky->Cloud(kCloudTop).Geometry()->GetAppCulled(), storm);
        EXPECT_EQ(b.sky->Cloud(kCloudTop2).Geometry()->GetAppCulled(), !storm);
        EXPECT_EQ(b.Zenith(), storm ? (NiRGBA{0.0f, 0.0f, 0.0f, 1.0f}) : (NiRGBA{1.0f, 0.0f, 0.0f, 1.0f}));
        EXPECT_NEAR(b.sky->Lights().fog.b, storm ? 1.0f : 0.0f, 1e-5);
    }
}

TEST(SkyManager, CloudsScrollAndTheirRimFades) {
    Built b(kSky);
    b.At(12.0f);
    // The pointer is read again after later updates, so the sky has to change this geometry data
    // in place.
    const NiGeometryData* top = b.sky->Cloud(kCloudTop).Geometry()->GetModelData();
    const float u0 = top->GetTextures()[0].u;
    // These direct calls leave b.clock alone, so the offsets 2, 200 and 201 all count from the
    // same moment.
    b.sky->Update(b.clock + 2.0f, 12.0f * kHour, 0.0f);
    EXPECT_NEAR(top->GetTextures()[0].u - u0, 0.02f, 1e-5);  // speed 10: 0.01 per second
    // The lowest ring is transparent, the top keeps the gradient's alpha.
    EXPECT_EQ(top->GetColors()[SkyMeshVertex(3, 3, 4)].a, 0.0f);
    EXPECT_EQ(top->GetColors()[0].a, 1.0f);
    b.sky->Update(b.clock + 200.0f, 12.0f * kHour, 0.0f);
    const float before = top->GetTextures()[0].u;
    ASSERT_GE(before, 1.0f);
    // One more second would add 0.01, but the expected value is a whole 1 lower: an update that
    // finds u at 1 or more takes off one tile and does not scroll.
    b.sky->Update(b.clock + 201.0f, 12.0f * kHour, 0.0f);
    EXPECT_NEAR(top->GetTextures()[0].u, before - 1.0f, 1e-5);
}

TEST(SkyManager, ASkyWithoutCelestialObjectsKeepsTheDay) {
    const std::string text = "[main]\n[canopy_color_clear]\nday_zenith=255,0,0,255\nnight_zenith=0,0,255,255\n";
    Built b(text);
    // Midnight and 22:00 would turn the zenith blue if the phases still ran; red at all four hours
    // shows that they don't.
    for (float hour : {0.0f, 6.0f, 12.0f, 22.0f}) {
        b.At(hour);
        EXPECT_EQ(b.Zenith(), (NiRGBA{1.0f, 0.0f, 0.0f, 1.0f})) << hour;
    }
    EXPECT_TRUE(b.sky->Celestials().empty());
    // Half of 3.14159: the angle rests at a quarter turn whatever the hour.
    EXPECT_FLOAT_EQ(b.sky->PhaseAngle(), 1.570795f);
}

TEST(SkyManager, TheSunOrbitsAndTheFadeWeightScalesAlphas) {
    Built b(kSky);
    ASSERT_EQ(b.sky->Celestials().size(), 1u);
    const CelestialObject& sun = *b.sky->Celestials()[0];
    b.At(12.0f);
    // At noon the sun stands overhead at its sun_distance of 800; six hours later a quarter turn
    // has brought it to -800 on x.
    EXPECT_NEAR(sun.Position().z, 800.0f, 0.5f);
    b.At(18.0f);
    EXPECT_NEAR(sun.Position().x, -800.0f, 0.5f);
    // The hour stays at 18:00, so only the weight can change the alpha: dusk's 1.0 times 0.5. One
    // update is enough for it.
    b.sky->SetFadeWeight(0.5f);
    b.sky->Update(b.clock + 1.0f, 18.0f * kHour, 0.0f);
    EXPECT_NEAR(b.Zenith().a, 0.5f, 1e-5);
}

TEST(SkyManager, AReloadReadsTheNewFile) {
    Built b(kSky);
    // This file leaves out the sun and the rain, which must be gone after the reload, and its
    // single star texture gets all 30 stars.
    const std::string other = "[main]\nstar_texture=c.tga\nmax_stars=30\n[canopy_color_clear]\nday_zenith=0,255,0,255\n";
    MemoryStream stream;
    stream.InitCopy(other.data(), static_cast<std::int32_t>(other.size()));
    IniReader reader(stream);
    b.sky->Reload(&reader, true);
    b.At(12.0f);
    EXPECT_EQ(b.Zenith(), (NiRGBA{0.0f, 1.0f, 0.0f, 1.0f}));
    ASSERT_EQ(b.sky->StarFields().size(), 1u);
    EXPECT_EQ(b.sky->StarFields()[0]->GetModelData()->GetVertexCount(), 30);
    EXPECT_TRUE(b.sky->Celestials().empty());
    EXPECT_EQ(b.sky->Rain().Count(), 0);
}

}  // namespace
