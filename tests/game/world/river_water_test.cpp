// The river manager as the world drives it: surfaces, wakes and rain, the
// water kind's detail level, and the frame update with its reflection pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/state/player/player_records.h"
#include "game/state/settings/menu_options.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/water/river_water.h"
#include "game/world/water/water_surfaces.h"
#include "tests/game/world/zone_install.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_file.h"

namespace {

void ResetIniCache() {
    char unused[2];
    IniGetString(nullptr, nullptr, nullptr, unused, sizeof(unused), nullptr, false);
}

class RiverWater : public ::testing::Test {
protected:
    void SetUp() override {
        userFolder_ = GetFolderName(kUserFolder);
        documentsFolder_ = GetFolderName(kDocumentsFolder);
        const std::string here = std::filesystem::current_path().string();
        SetUserFolders(here.c_str(), here.c_str());
        ResetIniCache();
        Player().motion = &motion_;
        gspSky = new NiNode();
        SetUpRiverManager();
    }
    void TearDown() override {
        FreeRiverManager();
        Player().motion = nullptr;
        gspSky = nullptr;
        WorldKind() = kNoWorld;
        SetUserFolders(userFolder_.c_str(), documentsFolder_.c_str());
        ResetIniCache();
    }
    // A manager for the water kind with one surface in view.
    void Start(int waterKind) {
        SetMenuOption(kMenuWater, kWaterKindItem, waterKind);
        CreateRiverManager();
        ASSERT_EQ(RegisterWaterSurface(nullptr, 0), 1);
    }
    ZoneInstall install_;
    std::string userFolder_;
    std::string documentsFolder_;
    PlayerMotion motion_;
};

TEST_F(RiverWater, EveryOperationWaitsForTheManager) {
    EXPECT_EQ(RegisterWaterSurface(nullptr, 0), 0);
    EXPECT_FALSE(AreWaterSurfacesActive());
    AddWaterWake(1, 0.0f, 0.0f, 0.0f);
    AddWaterSplash(0.0f, 0.0f, 0.0f);
    SetRainOnWater(0.5f);
    UpdateWaterFrame(0.25f, 0);
    EXPECT_FLOAT_EQ(WaterClock(), 0.25f) << "the clock runs without a manager";
    SetUpRiverManager();
    EXPECT_FLOAT_EQ(WaterClock(), 0.0f) << "zone entry restarts the clock";
    EXPECT_FALSE(::RiverWater().manager) << "no manager without a renderer";
}

TEST_F(RiverWater, SurfacesTakeHandlesAndHeightsSetTheMirrorPlane) {
    SetMenuOption(kMenuWater, kWaterKindItem, 1);
    SetMenuOption(kMenuWater, kWaterReflectionQualityItem, 2);
    SetMenuOption(kMenuWater, kWaterReflectionUpdateItem, 1);
    CreateRiverManager();
    RiverWaterState& water = ::RiverWater();
    ASSERT_TRUE(water.reflection);
    EXPECT_EQ(water.reflection->TextureSize(), 512);
    EXPECT_EQ(water.reflection->Interval(), 5);
    EXPECT_STREQ(water.detailNode->GetName(), "gspRiverDetailNode");

    EXPECT_EQ(RegisterWaterSurface(nullptr, 6), 0) << "kinds above 5 are refused";
    EXPECT_EQ(RegisterWaterSurface(nullptr, 5), 1);
    EXPECT_EQ(RegisterWaterSurface(nullptr, 0), 2);
    SetWaterSurfaceHeight(2, 640.0f);
    EXPECT_FLOAT_EQ(water.manager->SurfaceHeight(2), 640.0f);
    EXPECT_FLOAT_EQ(water.reflection->MirrorHeight(), -640.0f);
    SetWaterSurfaceHeight(1, -30.0f);
    EXPECT_FLOAT_EQ(water.reflection->MirrorHeight(), -30.0f) << "the mirror stores -|height|";
}

TEST_F(RiverWater, WaterKindZeroMakesNoDetailButWakesAndRainStillReachTheManager) {
    Start(0);
    WorldKind() = kTerrainWorld;
    EXPECT_FALSE(AreWaterSurfacesActive());
    UpdateWaterFrame(0.1f, 0);
    EXPECT_EQ(::RiverWater().reflection->RenderedFrames(), 0) << "no reflection at detail level 0";

    FreeRiverManager();
    WorldKind() = kDungeonWorld;
    Start(2);
    EXPECT_FALSE(AreWaterSurfacesActive()) << "only in the terrain world";
    WorldKind() = kTerrainWorld;
    EXPECT_TRUE(AreWaterSurfacesActive());
    const RiverManager& manager = *::RiverWater().manager;
    AddWaterWake(7, 1.0f, 2.0f, 3.0f);
    AddWaterWake(7, 4.0f, 5.0f, 6.0f);
    ASSERT_EQ(manager.Wakes().size(), 1u) << "a known id moves its wake";
    EXPECT_FLOAT_EQ(manager.Wakes().at(7).x, 4.0f);
    RemoveWaterWake(7);
    EXPECT_TRUE(manager.Wakes().empty());
    AddWaterSplash(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(manager.SplashCount(), 1);
    SetRainOnWater(0.7f);
    EXPECT_TRUE(manager.RainOn());
    EXPECT_FLOAT_EQ(manager.RainStrength(), 0.7f);
    SetRainOnWater(0.0f);
    EXPECT_FALSE(manager.RainOn());
}

TEST_F(RiverWater, AFrameWithoutVisibleWaterStillRunsTheClockAndTheManager) {
    SetMenuOption(kMenuWater, kWaterKindItem, 2);
    CreateRiverManager();
    WorldKind() = kTerrainWorld;
    RiverWaterState& water = ::RiverWater();
    UpdateWaterFrame(0.5f, 0);
    EXPECT_FLOAT_EQ(WaterClock(), 0.5f);
    EXPECT_EQ(water.manager->UpdateCount(), 0) << "no surfaces: nothing more";

    const NiVec3 v[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const std::uint16_t t[3] = {0, 1, 2};
    ObjectRef<NiTriShape> hidden = CreateTriShape(3, v, nullptr, nullptr, nullptr, 1, t);
    hidden->SetAppCulled(true);
    RegisterWaterSurface(hidden, 0);
    UpdateWaterFrame(0.5f, 0);
    EXPECT_FLOAT_EQ(WaterClock(), 1.0f);
    EXPECT_EQ(water.manager->UpdateCount(), 1);
    EXPECT_EQ(water.reflection->RenderedFrames(), 0) << "nothing in view needs the reflection";
    EXPECT_FALSE(water.reflectionInstalled);
}

TEST_F(RiverWater, UnderWaterInTheTerrainWorldReflectsNothing) {
    Start(2);
    WorldKind() = kTerrainWorld;
    RiverWaterState& water = ::RiverWater();
    UpdateWaterFrame(0.1f, 1);
    EXPECT_EQ(water.manager->UnderwaterValue(), 300);
    EXPECT_EQ(water.reflection->SkyNode(), nullptr);
    EXPECT_TRUE(water.reflection->MainList().empty());
    EXPECT_TRUE(water.reflection->SecondaryList().empty());
    EXPECT_TRUE(water.reflectionInstalled);
    EXPECT_EQ(water.detailNode->GetChildCount(), 1u) << "the detail meshes hang under the detail node";

    UpdateWaterFrame(0.1f, 0);
    EXPECT_EQ(water.manager->UnderwaterValue(), -300);
    EXPECT_EQ(water.reflection->SkyNode(), gspSky.Get());
    EXPECT_EQ(water.reflection->RenderedFrames(), 2) << "kind 2 renders every frame";
}

TEST_F(RiverWater, TheReflectedBlockAndTheMirrorProbeFollowTheCamera) {
    const struct {
        float world;
        int first;
    } cells[] = {{8192.0f * 3 + 100.0f, -2}, {8192.0f * 3 + 5000.0f, -1}, {0.0f, -2}, {4095.0f, -2}, {4096.0f, -1}};
    for (const auto& c : cells) EXPECT_EQ(FirstReflectedCellOffset(c.world), c.first) << c.world;
    const struct {
        float probe;
        float offset;
    } probes[] = {{-4500.0f, 0.0f}, {4000.0f, 4000.0f}, {-300.0f, -300.0f}, {4000.5f, 0.0f}};
    for (const auto& p : probes) EXPECT_FLOAT_EQ(MirrorProbeOffset(p.probe), p.offset) << p.probe;
}

}  // namespace
