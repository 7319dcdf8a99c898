// The river manager as the world drives it: zone entry without a renderer,
// water proxies and their heights, the water mode's surfaces switch, and the
// frame update with its clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/state/player/player_session.h"
#include "game/state/settings/menu_options.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/water/river_water.h"
#include "game/world/water/water_surfaces.h"
#include "tests/game/world/terrain_fixture.h"
#include "tests/game/world/zone_install.h"
#include "tests/util/testing/saved_user_folders.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_file.h"

namespace {

// The call names no file, section or key, and the buffer is never read, so it is made only for its
// side effect on the ini code. SetUp and TearDown both make it straight after changing the user
// folders.
void ResetIniCache() {
    char unused[2];
    IniGetString(nullptr, nullptr, nullptr, unused, sizeof(unused), nullptr, false);
}

// A small water plane at the height (scene z = -height).
ObjectRef<NiTriShape> Plane(float height, bool hidden = false) {
    // All three vertices share one z, so the first vertex alone gives the height that registration
    // reads: Plane(40) lies at z = -40.
    const NiVec3 v[3] = {{0, 0, -height}, {100, 0, -height}, {0, 100, -height}};
    const std::uint16_t t[3] = {0, 1, 2};
    ObjectRef<NiTriShape> shape = CreateTriShape(3, v, nullptr, nullptr, nullptr, 1, t);
    shape->SetAppCulled(hidden);
    shape->RunUpdate(0.0f, false);
    return shape;
}

// Each test starts with the river state set up but no manager. Tests that need one call
// CreateRiverManager themselves, after setting the menu options it is to start with.
class RiverWater : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string here = std::filesystem::current_path().string();
        SetUserFolders(here.c_str(), here.c_str());
        ResetIniCache();
        // The session keeps a plain pointer to this fixture's member, so TearDown must clear it
        // before the fixture is destroyed.
        Session().records.motion = &motion_;
        gspSky = new NiNode();
        // Also puts the water clock back to zero, so time added by an earlier test does not leak
        // into the clock checks.
        SetUpRiverManager();
    }
    void TearDown() override {
        FreeRiverManager();
        Session().records.motion = nullptr;
        gspSky = nullptr;
        // The world kind outlives the fixture, so a test that sets it would otherwise change the
        // next one.
        WorldKind() = kNoWorld;
        savedFolders_.Restore();
        ResetIniCache();
    }
    // Declared first, so it is built before the other members and destroyed after them.
    ZoneInstall install_;
    SavedUserFolders savedFolders_;
    PlayerMotion motion_;
};

// SetUp has created no manager here, so the handle-returning call must yield 0 and the wake,
// splash and rain calls must simply return.
TEST_F(RiverWater, EveryOperationWaitsForTheManager) {
    EXPECT_EQ(RegisterWaterSurface(nullptr, 0), 0);
    EXPECT_FALSE(AreWaterSurfacesActive());
    AddWaterWake(1, 0.0f, 0.0f, 0.0f);
    RemoveWaterWake(1);
    AddWaterSplash(0.0f, 0.0f, 0.0f);
    SetRainOnWater(0.5f);
    UpdateWaterFrame(0.25f, 0);
    EXPECT_FLOAT_EQ(WaterClock(), 0.25f) << "the clock runs without a manager";
    SetUpRiverManager();
    EXPECT_FLOAT_EQ(WaterClock(), 0.0f) << "zone entry restarts the clock";
    // The leading :: is needed: inside a test the plain name means the fixture class, not the
    // global function that returns the water state.
    EXPECT_FALSE(::RiverWater().manager) << "no manager without a renderer";
}

TEST_F(RiverWater, ProxiesTakeHandlesAndHeightsSetTheMirrorPlane) {
    SetMenuOption(kMenuWater, kWaterKindItem, 0);
    SetMenuOption(kMenuWater, kWaterReflectionQualityItem, 2);
    SetMenuOption(kMenuWater, kWaterReflectionUpdateItem, 1);
    CreateRiverManager();
    RiverWaterState& water = ::RiverWater();
    ASSERT_TRUE(water.reflection);
    EXPECT_EQ(water.reflection->TextureSize(), 512u);
    EXPECT_EQ(water.reflection->IntervalLength(), 5);
    EXPECT_TRUE(water.reflection->IntervalMode());
    EXPECT_STREQ(water.detailNode->GetName(), "gspRiverDetailNode");

    const ObjectRef<NiTriShape> deep = Plane(40.0f);
    const ObjectRef<NiTriShape> river = Plane(80.0f);
    // Refused registrations return 0 and use up no handle, so the first accepted plane still gets
    // 1. Handles are one above the body index: handle 2 is Body(1).
    EXPECT_EQ(RegisterWaterSurface(deep, 6), 0) << "kinds above 5 are refused";
    EXPECT_EQ(RegisterWaterSurface(nullptr, 5), 0) << "a geometry without positions is refused";
    EXPECT_EQ(RegisterWaterSurface(deep, 5), 1);
    EXPECT_EQ(RegisterWaterSurface(river, 0), 2);
    EXPECT_FLOAT_EQ(water.manager->Body(1).height, -80.0f) << "a proxy's height is the z of its first vertex";
    // The body keeps the signed height while the mirror plane takes -|height|, so 640 becomes -640
    // and, below, -30 stays -30. The plane follows the latest call, whichever handle it names.
    SetWaterSurfaceHeight(2, 640.0f);
    EXPECT_FLOAT_EQ(water.manager->Body(1).height, 640.0f);
    EXPECT_FLOAT_EQ(water.reflection->PlaneHeight(), -640.0f);
    SetWaterSurfaceHeight(1, -30.0f);
    EXPECT_FLOAT_EQ(water.reflection->PlaneHeight(), -30.0f) << "the plane stores -|height|";
}

// Two conditions must hold together: a non-classic water kind and the terrain world. The test
// changes one at a time, so each false result has a single cause.
TEST_F(RiverWater, OnlyTheTerrainWorldOutsideTheClassicModeHasActiveSurfaces) {
    SetMenuOption(kMenuWater, kWaterKindItem, 0);
    CreateRiverManager();
    WorldKind() = kTerrainWorld;
    EXPECT_FALSE(AreWaterSurfacesActive()) << "the classic mode";
    // The kind is changed while no manager exists, so the next one is created with it. The world
    // kind stays as set above.
    FreeRiverManager();
    SetMenuOption(kMenuWater, kWaterKindItem, 1);
    CreateRiverManager();
    ASSERT_TRUE(::RiverWater().manager);
    EXPECT_EQ(::RiverWater().manager->Mode(), Reflective);
    EXPECT_TRUE(AreWaterSurfacesActive());
    WorldKind() = kDungeonWorld;
    EXPECT_FALSE(AreWaterSurfacesActive()) << "only in the terrain world";
}

TEST_F(RiverWater, AFrameWithoutVisibleWaterStillRunsTheClockAndTheBodies) {
    SetMenuOption(kMenuWater, kWaterKindItem, 0);
    CreateRiverManager();
    WorldKind() = kTerrainWorld;
    RiverWaterState& water = ::RiverWater();
    // No body is registered yet, so this frame covers the empty manager; the second frame below
    // covers a manager whose only body is hidden.
    UpdateWaterFrame(0.5f, 0);
    EXPECT_FLOAT_EQ(WaterClock(), 0.5f);
    const ObjectRef<NiTriShape> hidden = Plane(10.0f, true);
    ASSERT_EQ(RegisterWaterSurface(hidden, 1), 1);
    // Starts as true so that the check below proves the call wrote false.
    bool anyWater = true;
    EXPECT_EQ(water.manager->CountVisibleWater(nullptr, anyWater), 0) << "a hidden body is not in view";
    EXPECT_FALSE(anyWater);
    UpdateWaterFrame(0.5f, 0);
    EXPECT_FLOAT_EQ(WaterClock(), 1.0f);
    EXPECT_FALSE(water.reflectionInstalled) << "nothing in view needs the reflection";
    EXPECT_EQ(water.reflection->Passes(), 0);
}

// Zone entry in its order: the river records, the terrain world, the slot
// nodes bound under its water roots; then the player's zone slot moves the
// world origin, and the water must move with the terrain.
TEST_F(RiverWater, SlotRiversHangUnderTheWaterRootsAndFollowTheWorldOrigin) {
    constexpr int kFirstCell = 60;
    // 60 * 8192 = 491520, which a float holds exactly, so the casts to integers below lose
    // nothing.
    constexpr float kOrigin = kFirstCell * 8192.0f;
    SetMenuOption(kMenuWater, kWaterKindItem, 0);
    TerrainRegion region(kFirstCell, kFirstCell);
    CreateRiverManager();
    install_.Write("zones/textures/watery.tga", "");
    // Each pair of left and right points is one cross-section of the river. Two sections make a
    // square, 32 units wide for the lake and 4 for the lava.
    install_.Write("sector.dat",
                   "[river00]\ntype=lake\nheight=500\nbankpoints=2\nleft00=0,0\nright00=0,32\n"
                   "left01=32,0\nright01=32,32\n"
                   "[river01]\ntype=lava\nheight=600\nbankpoints=2\nleft00=0,0\nright00=0,4\n"
                   "left01=4,0\nright01=4,4\n");
    LoadRiverSectorFile(0, "sector.dat");
    WldCreateTerrainWorld(false);
    BindRiverSlotNodes();
    RiverManager& manager = *::RiverWater().manager;
    ASSERT_EQ(manager.BodyCount(), 2);
    // Stops the test here, because the checks below dereference this node.
    ASSERT_NE(manager.RiverNode(0), nullptr);
    EXPECT_EQ(manager.RiverNode(0)->GetParent(), GetRiverNode(0));
    EXPECT_EQ(manager.LavaNode(0)->GetParent(), GetLavaNode(0));
    EXPECT_EQ(manager.Body(0).geometry->GetParent(), manager.RiverNode(0));
    EXPECT_EQ(manager.Body(1).geometry->GetParent(), manager.LavaNode(0));

    WldSetWorldOrigin(static_cast<std::uint32_t>(kOrigin), static_cast<std::uint32_t>(kOrigin));
    // One bank unit is 256 scene units, so the lake's middle is 16 * 256 = 4096 and the lava's 2 *
    // 256 = 512. Heights turn negative: 500 gives z = -500.
    const struct {
        int body;
        float centre;  // scene x and y: the bank square's middle within the zone
        float z;
    } bodies[] = {{0, 16 * 256.0f, -500.0f}, {1, 2 * 256.0f, -600.0f}};
    for (const auto& b : bodies) {
        // Nothing is updated between moving the origin and this read, so the move itself must
        // leave the world bounds current.
        const NiSphere& bound = manager.Body(b.body).geometry->m_kWorldBound;
        EXPECT_NEAR(bound.m_kCenter.x, b.centre, 1.0f) << b.body;
        EXPECT_NEAR(bound.m_kCenter.y, b.centre, 1.0f) << b.body;
        EXPECT_NEAR(bound.m_kCenter.z, b.z, 1.0f) << b.body;
    }
}

TEST_F(RiverWater, RainOnTheWaterReachesTheManager) {
    SetMenuOption(kMenuWater, kWaterKindItem, 0);
    CreateRiverManager();
    const RiverManager& manager = *::RiverWater().manager;
    // The same manager is checked after both calls: a positive amount turns rain on and zero turns
    // it off again.
    SetRainOnWater(0.7f);
    EXPECT_TRUE(manager.RainEnabled());
    SetRainOnWater(0.0f);
    EXPECT_FALSE(manager.RainEnabled());
}

TEST_F(RiverWater, TheReflectedBlockAndTheMirrorProbeFollowTheCamera) {
    // Only the position within an 8192-unit cell counts. Below the middle the block starts two
    // cells back, from 4096 on one cell back: 3 * 8192 + 5000 lies 5000 into its cell and gives
    // -1.
    const struct {
        float world;
        int first;
    } cells[] = {{8192.0f * 3 + 100.0f, -2}, {8192.0f * 3 + 5000.0f, -1}, {0.0f, -2}, {4095.0f, -2}, {4096.0f, -1}};
    for (const auto& c : cells) EXPECT_EQ(FirstReflectedCellOffset(c.world), c.first) << c.world;
    // A probe within the limit is returned unchanged, sign included. One beyond it gives 0 rather
    // than being clamped: 4000 stays 4000, but 4000.5 becomes 0.
    const struct {
        float probe;
        float offset;
    } probes[] = {{-4500.0f, 0.0f}, {4000.0f, 4000.0f}, {-300.0f, -300.0f}, {4000.5f, 0.0f}};
    for (const auto& p : probes) EXPECT_FLOAT_EQ(MirrorProbeOffset(p.probe), p.offset) << p.probe;
}

}  // namespace
