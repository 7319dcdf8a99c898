// The sky as the game drives it, over a small installation: the sky file a
// zone chooses, loading and destroying, the cross-fade to another zone's
// sky, the lights, fog and curtain, the weather setters and the neutral
// answers without a sky.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/light/ni_ambient_light.h"
#include "engine/core/light/ni_directional_light.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_lines.h"
#include "engine/render/geometry/ni_particles.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/environment/sky/sky_calls.h"
#include "game/environment/sky/skyline_look.h"
#include "game/render/lights/world_lights.h"
#include "game/state/settings/menu_options.h"
#include "game/state/player/player_session.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/water/river_water.h"
#include "game/world/water/water_surfaces.h"
#include "game/world/zones/zone_set.h"
#include "tests/support/settings_folder.h"
#include "tests/support/whole_world_zone.h"
#include "tools/mpk_writer.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

const char* const kZones =
    "[zone001]\nregion=1\nskydome=first.dat\ngroundheight=30\n"
    "[zone002]\nregion=7\n"
    "[zone003]\nregion=8\n"
    "[zone004]\nskydome=SECOND.DAT\n"
    "[region007]\nskydome=second.dat\ngroundheight=70\n"
    "[region008]\nname=none\n"
    "[zone005]\nskydome=stormy.dat\n";

const char* const kFirst =
    "[main]\nsun_texture=sun.tga\nsun_scale=10\nsun_distance=800\n"
    "[canopy_color_clear]\n[cloud_color_clear]\n[lights_and_fog_clear]\n"
    "day_ambient_light=255,0,0\nday_dynamic_light=0,255,0\nday_distance_fog=0,0,255\n"
    "day_ambient_light_amount=0.5\nday_dynamic_light_amount=0.75\n"
    "[skyline]\nenabled=1\ntexture=hills.tga\n";
const char* const kSecond =
    "[main]\nsun_texture=sun.tga\nsun_scale=10\nsun_distance=800\n"
    "[canopy_color_clear]\n[cloud_color_clear]\n[lights_and_fog_clear]\nday_distance_fog=255,255,0\n";

const char* const kStormy =
    "[main]\nsun_texture=sun.tga\nsun_scale=10\nsun_distance=800\n"
    "[canopy_color_clear]\n[cloud_color_clear]\n[lights_and_fog_clear]\n"
    "[rain]\nmax_drops=40\ndrop_length=20\nvelocity=300\nceiling=400\nfloor=-100\ninner_radius=50\n"
    "outer_radius=300\n"
    "[snow]\nmax_flakes=30\nflake_radius=2\nvelocity=50\nceiling=400\nfloor=-100\ninner_radius=50\n"
    "outer_radius=300\n";

// The app-culled switch of every object under object, depth first.
void CollectHidden(const NiAVObject* object, std::vector<bool>& out) {
    out.push_back(object->GetAppCulled());
    if (const auto* node = NiDynamicCast<NiNode>(object)) {
        for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i) {
            if (const NiAVObject* child = node->GetChildAt(i)) CollectHidden(child, out);
        }
    }
}

// The rain lines and particle sets under object that no hidden node keeps
// from a draw.
int CountShownParticles(const NiAVObject* object) {
    if (object->GetAppCulled()) return 0;
    int shown = NiIsKindOf(&NiLines::ms_kClassInfo, object) || NiIsKindOf(&NiParticles::ms_kClassInfo, object) ? 1 : 0;
    if (const auto* node = NiDynamicCast<NiNode>(object)) {
        for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i) {
            if (const NiAVObject* child = node->GetChildAt(i)) shown += CountShownParticles(child);
        }
    }
    return shown;
}

int gShownWhileDrawn = 0;

std::uint32_t gFakeTime = 1000;
std::uint32_t FakeClock() { return gFakeTime; }

class SkyCalls : public testing::Test {
protected:
    void SetUp() override {
        WriteArchive("zones/zones.mpk", {{"zones.dat", Bytes(kZones)}});
        WriteArchive("Zones/Sky/sky.mpk", {{"first.dat", Bytes(kFirst)},
                                             {"second.dat", Bytes(kSecond)},
                                             {"stormy.dat", Bytes(kStormy)}});
        PlaceWholeWorldZone();
        CurrentZoneSet().slots[0].zoneId = 1;
        motion_.x = 100.0f;
        Session().records.motion = &motion_;
        gspSky = new NiNode;
        WorldKind() = kTerrainWorld;
        SkySetFadeClock(&FakeClock);
    }
    void TearDown() override {
        SkyDestroy();
        ReleaseWorldLights();
        SkySetFadeClock(nullptr);
        gspSky = nullptr;
        Session().records.motion = nullptr;
        WorldKind() = kNoWorld;
        ResetZoneWorld(0);
    }
    void WriteArchive(const std::string& path, std::vector<MpkInput> entries) {
        const std::string name = path.substr(path.rfind('/') + 1);
        const std::vector<std::uint8_t> bytes = BuildMpk(name, std::move(entries));
        folder_.WriteInstallFile(path, std::string(bytes.begin(), bytes.end()));
    }
    std::vector<float> Fog() {
        std::vector<float> rgb(3);
        EXPECT_TRUE(SkyGetFogColour(rgb.data()));
        return rgb;
    }

    SettingsFolder folder_;
    PlayerMotion motion_;
};

TEST_F(SkyCalls, TheZoneOrItsRegionChoosesTheSkyFile) {
    struct Case {
        int zone;
        const char* file;
    };
    const Case cases[] = {{1, "first.dat"}, {2, "second.dat"}, {3, "sky_default.dat"}, {4, "SECOND.DAT"},
                          {9, "sky_default.dat"}};
    for (const Case& c : cases) {
        char name[256] = "left";
        SkyChooseFile(c.zone, name, sizeof name);
        EXPECT_STREQ(name, c.file) << c.zone;
    }
}

TEST_F(SkyCalls, WithoutASkyEveryAnswerIsNeutral) {
    float rgb[3] = {};
    float x = 0.0f, y = 0.0f, z = 0.0f;
    EXPECT_EQ(SkyGetTemperature(), 50);
    EXPECT_EQ(SkyGetStormPercent(0.0f), 0);
    EXPECT_EQ(SkyGetPrecipitationPercent(), 0);
    EXPECT_EQ(SkyGetRainAmount(), 0.0f);
    EXPECT_FALSE(SkyGetFogColour(rgb));
    EXPECT_FALSE(SkyGetShadowLightDirection(&x, &y, &z));
    EXPECT_FALSE(SkyCoversBackground());
    SkyUpdate(1.0f, 0.0f, 0.0f, 0);
    SkySetTemperature(10);
    EXPECT_EQ(SkyGetTemperature(), 50);
    gspSky = nullptr;
    EXPECT_EQ(SkySetVisible(1), 0);
}

TEST_F(SkyCalls, LoadedSkyDrivesLightsFogAndTheSkyline) {
    CreateWorldLights();
    SkyLoad(2, "");
    EXPECT_TRUE(SkyCoversBackground());
    for (int i = 0; i < 2; ++i) SkyUpdate(0.5f, 12.0f * 3600.0f, 100.0f, 0);
    EXPECT_EQ(Fog(), (std::vector<float>{0.0f, 0.0f, 1.0f}));
    WorldLights& lights = GetWorldLights();
    EXPECT_EQ(lights.sun->GetDiffuseColor(), (NiColor{0.0f, 1.0f, 0.0f}));
    EXPECT_FLOAT_EQ(lights.sun->GetDimmer(), 0.75f);
    EXPECT_EQ(lights.outdoorAmbient->GetAmbientColor(), (NiColor{1.0f, 0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(lights.outdoorAmbient->GetDimmer(), 0.5f);  // no night boost at noon
    EXPECT_EQ(SkyGetSkylineLook().colour[2], 1.0f);
    // Under water the sun keeps a dimmer above a quarter and the ambient
    // light gets the whole night boost (none at noon).
    motion_.underWater = 1;
    SkyUpdate(0.5f, 12.0f * 3600.0f, 100.0f, 0);
    EXPECT_FLOAT_EQ(lights.sun->GetDimmer(), 0.75f);
    EXPECT_FLOAT_EQ(lights.outdoorAmbient->GetDimmer(), 0.5f);
    // At midnight the sky has no lights of its own: the sun is raised to a
    // quarter under water, the ambient light has the night boost 0.5 (the
    // lights commit one update after the time changed).
    for (int i = 0; i < 2; ++i) SkyUpdate(0.5f, 0.0f, 100.0f, 0);
    EXPECT_FLOAT_EQ(lights.sun->GetDimmer(), 0.25f);
    EXPECT_FLOAT_EQ(lights.outdoorAmbient->GetDimmer(), 0.5f);
    motion_.underWater = 0;
    SkyUpdate(0.5f, 0.0f, 100.0f, 0);
    EXPECT_FLOAT_EQ(lights.sun->GetDimmer(), 0.0f);
    EXPECT_FLOAT_EQ(lights.outdoorAmbient->GetDimmer(), 0.25f);
    // Inside a house both lights are white at a quarter.
    SkyUpdate(0.5f, 12.0f * 3600.0f, 100.0f, 7);
    EXPECT_EQ(lights.sun->GetDiffuseColor(), (NiColor{1.0f, 1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(lights.outdoorAmbient->GetDimmer(), 0.25f);
    float x = 0.0f, y = 0.0f, z = 0.0f;
    ASSERT_TRUE(SkyGetShadowLightDirection(&x, &y, &z));
    EXPECT_NEAR(x * x + y * y + z * z, 1.0f, 1e-4);
    EXPECT_EQ(SkySetVisible(0), 1);
    EXPECT_FALSE(SkyCoversBackground());
    EXPECT_EQ(SkyDestroy(), 1);
    EXPECT_EQ(gspSky->GetChildCount(), 0u);
}

TEST_F(SkyCalls, AnotherZonesSkyFadesInOverTenSeconds) {
    const auto update = [] { SkyUpdate(0.5f, 12.0f * 3600.0f, 0.0f, 0); };
    const std::vector<float> first{0.0f, 0.0f, 1.0f};
    const std::vector<float> second{1.0f, 1.0f, 0.0f};
    SkyLoad(0, "");
    update();
    update();
    EXPECT_EQ(Fog(), first);
    CurrentZoneSet().slots[0].zoneId = 2;
    update();  // the fade starts
    gFakeTime += 5000;
    update();
    for (float c : Fog()) EXPECT_NEAR(c, 0.5f, 1e-3);
    gFakeTime += 5001;
    update();
    EXPECT_EQ(Fog(), second);
    // The same file in other letters starts no fade.
    CurrentZoneSet().slots[0].zoneId = 4;
    update();
    gFakeTime += 5000;
    update();
    EXPECT_EQ(Fog(), second);
    // A zone change during a fade is noticed once the fade has ended.
    CurrentZoneSet().slots[0].zoneId = 1;
    update();
    CurrentZoneSet().slots[0].zoneId = 2;
    gFakeTime += 5000;
    update();
    for (float c : Fog()) EXPECT_NEAR(c, 0.5f, 1e-3);
    gFakeTime += 5001;
    update();
    EXPECT_EQ(Fog(), first);
    update();  // zone 2's sky starts to fade in
    gFakeTime += 10001;
    update();
    update();
    EXPECT_EQ(Fog(), second);
}

TEST_F(SkyCalls, WeatherReachesBothSkiesButNotDungeons) {
    SkyLoad(0, "");
    SkySetTemperature(50);
    SkySetStormFront(10000.0f, 4000.0f, 0.0f, 1000.0f, 80.0f);
    SkySetStormActive(1);
    EXPECT_NEAR(SkyGetStormPercent(9500.0f), 40, 1);  // truncated from 0.4 x 100
    SkyUpdate(0.5f, 12.0f * 3600.0f, 8000.0f, 0);
    EXPECT_NEAR(SkyGetPrecipitationPercent(), 80, 1);
    EXPECT_NEAR(SkyGetRainAmount(), 0.8f, 1e-5);
    SkySetStormFront(0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    SkySetStormActive(0);
    EXPECT_EQ(SkyGetStormPercent(9500.0f), 0);
    WorldKind() = kDungeonWorld;
    SkySetStormFront(10000.0f, 4000.0f, 0.0f, 1000.0f, 80.0f);
    SkySetStormActive(1);
    EXPECT_EQ(SkyGetStormPercent(9500.0f), 0);
}

TEST_F(SkyCalls, FogColourAndTheHorizonCurtain) {
    SkyLoad(0, "");
    SkyUpdate(0.5f, 12.0f * 3600.0f, 0.0f, 0);
    SkyUpdate(0.5f, 12.0f * 3600.0f, 0.0f, 0);
    NiNode* curtain = nullptr;
    for (std::uint32_t i = 0; i < gspSky->GetArrayCount(); ++i) {
        auto* node = NiDynamicCast<NiNode>(gspSky->GetChildAt(i));
        if (node != nullptr && node->GetAppCulled()) curtain = node;
    }
    ASSERT_NE(curtain, nullptr);
    // No zone fog and a storm of 50: the sky's fog colour, curtain at 0.5.
    SkyUpdateFog(0, 0, 0, 0, 12.0f * 3600.0f, 50, 0);
    EXPECT_FALSE(curtain->GetAppCulled());
    SkyUpdateFog(0, 0, 0, 0, 12.0f * 3600.0f, 0, 0);
    EXPECT_TRUE(curtain->GetAppCulled());
}

// In the bump-mapped water mode the water in view takes the sky's water
// tint every frame; the other modes keep their own sky colour.
TEST_F(SkyCalls, BumpMappedWaterTakesTheSkysWaterTint) {
    NiColor tint;
    EXPECT_FALSE(SkyGetWaterTint(&tint));
    SkyLoad(0, "");
    SkyUpdate(0.5f, 12.0f * 3600.0f, 0.0f, 0);
    ASSERT_TRUE(SkyGetWaterTint(&tint));
    EXPECT_NE(tint, (NiColor{0.0f, 0.0f, 0.0f}));
    const NiVec3 v[3] = {{0, 0, -10}, {100, 0, -10}, {0, 100, -10}};
    const std::uint16_t t[3] = {0, 1, 2};
    // Built in the classic mode (there is no renderer for the others) and
    // switched over.
    SetMenuOption(kMenuWater, kWaterKindItem, 0);
    for (WaterMode mode : {Nerewyn, Classic}) {
        CreateRiverManager();
        ASSERT_TRUE(RiverWater().manager);
        const ObjectRef<NiTriShape> plane = CreateTriShape(3, v, nullptr, nullptr, nullptr, 1, t);
        plane->RunUpdate(0.0f, false);
        ASSERT_EQ(RegisterWaterSurface(plane, 1), 1);
        RiverWater().manager->SetMode(mode);
        UpdateWaterFrame(0.1f, 0);
        EXPECT_EQ(RiverWater().manager->SkyColour(), mode == Nerewyn ? tint : (NiColor{0.0f, 0.0f, 0.0f})) << mode;
        FreeRiverManager();
    }
}

}  // namespace

// Drawn once ahead, the rain and the snow are shown to the draw however calm
// the weather, and every switch under the sky is as before afterwards.
TEST_F(SkyCalls, PrecipitationIsShownToADrawAheadAndHiddenAgain) {
    CurrentZoneSet().slots[0].zoneId = 5;
    SkyLoad(0, "");
    SkyUpdate(0.5f, 12.0f * 3600.0f, 100.0f, 0);
    std::vector<bool> before;
    CollectHidden(gspSky, before);
    const int shownBefore = CountShownParticles(gspSky);
    gShownWhileDrawn = -1;
    SkyDrawWithPrecipitationShown([] { gShownWhileDrawn = CountShownParticles(gspSky); });
    EXPECT_EQ(gShownWhileDrawn, shownBefore + 2) << "the rain's lines and the snow's particles";
    std::vector<bool> after;
    CollectHidden(gspSky, after);
    EXPECT_EQ(after, before);
}
