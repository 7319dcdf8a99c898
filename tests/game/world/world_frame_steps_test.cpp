// The steps of the world frame and of the zone exit that reach beyond the
// world: the ridden mount, the camera in the motion record, the zone's fog
// regions, the shadow timers, the performance log and the release of house
// and keep scenes.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/camera/ni_camera.h"
#include "game/render/shadows/dynamic_shadows.h"
#include "game/render/setup/render_setup.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/helpers/far_ground.h"
#include "game/world/helpers/performance_log.h"
#include "game/world/helpers/player_motion_sync.h"
#include "game/world/housing_hooks.h"
#include "game/world/play_queries.h"
#include "game/world/session/world_build.h"
#include "game/world/session/world_session_hooks.h"
#include "game/world/session/zone_entry.h"
#include "game/world/status/status_display.h"
#include "game/world/update/world_frame.h"
#include "game/world/zones/zone_cells.h"
#include "tests/util/testing/saved_user_folders.h"
#include "tests/util/testing/temp_folder.h"
#include "util/time/perf_timer_set.h"

namespace {

class PlayerRecords : public ::testing::Test {
protected:
    void SetUp() override {
        CreateGameObjectTable();
        Session().records.motion = &motion_;
        Session().records.state = &player_;
        player_.ownObjectId = NewObject(4, 100.0f, 200.0f, 300.0f, 512);
    }
    void TearDown() override {
        FreeGameObjectTable();
        Session().records.motion = nullptr;
        Session().records.state = nullptr;
    }
    std::int32_t NewObject(std::int16_t kind, float x, float y, float z, int heading) {
        const std::int32_t id = CreateGameObject(kind);
        GameObject& object = GetGameObject(id);
        object.x = x;
        object.y = y;
        object.z = z;
        object.heading = static_cast<std::int16_t>(heading);
        MarkGameObjectInUse(id);
        return id;
    }

    PlayerMotion motion_;
    PlayerState player_;
};

using RiddenMount = PlayerRecords;

// A creature carries the rider 16 above its displayed place; a vehicle model
// the player sits in gives the seat the player's object was put on.
TEST_F(RiddenMount, CarriesThePlayersMotionRecord) {
    const std::int32_t creature = NewObject(kCreatureKind, 1000.0f, 2000.0f, 50.0f, 1024);
    const std::int32_t smoothed = NewObject(kCreatureKind, 1000.0f, 2000.0f, 50.0f, 1024);
    GetGameObject(smoothed).smoothing = 1;
    GetGameObject(smoothed).smoothX = 1010.0f;
    GetGameObject(smoothed).smoothY = 2020.0f;
    GetGameObject(smoothed).smoothZ = 60.0f;
    GetGameObject(smoothed).smoothHeading = 1100;
    const std::int32_t ship = NewObject(kGroundObjectKind, 5000.0f, 6000.0f, 10.0f, 2048);
    GetGameObject(ship).modelHandle = 7;
    const std::int32_t cart = NewObject(kGroundObjectKind, 7000.0f, 8000.0f, 20.0f, 3000);
    const struct {
        std::int32_t object;
        std::int32_t vehicle;
        float x, y, z;
        int heading;
    } cases[] = {
        {creature, 0, 1000.0f, 2000.0f, 66.0f, 1024},
        {smoothed, 0, 1010.0f, 2020.0f, 76.0f, 1100},
        {ship, ship, 100.0f, 200.0f, 300.0f, 512},
        {ship, 0, 5000.0f, 6000.0f, 26.0f, 2048},  // a ship the player is not aboard
        {cart, cart, 7000.0f, 8000.0f, 36.0f, 3000},  // no model: the object's own place
    };
    for (const auto& c : cases) {
        GetGameObject(player_.ownObjectId).vehicleId = static_cast<std::int16_t>(c.vehicle);
        motion_ = PlayerMotion{};
        ASSERT_TRUE(SyncPlayerMotionToObject(c.object));
        EXPECT_FLOAT_EQ(motion_.x, c.x) << c.object;
        EXPECT_FLOAT_EQ(motion_.y, c.y) << c.object;
        EXPECT_FLOAT_EQ(motion_.z, c.z) << c.object;
        EXPECT_EQ(motion_.heading, c.heading) << c.object;
    }
    TakeGameObjectOutOfUse(creature);
    motion_ = PlayerMotion{};
    EXPECT_FALSE(SyncPlayerMotionToObject(creature));
    EXPECT_FALSE(SyncPlayerMotionToObject(0));
    EXPECT_FLOAT_EQ(motion_.x, 0.0f);
}

std::int32_t gMount = 0;

class Viewpoint : public PlayerRecords {
protected:
    void SetUp() override {
        PlayerRecords::SetUp();
        Rendering().camera = new NiCamera;
        Rendering().camera->SetTranslation(10.0f, 20.0f, 30.0f);
        Rendering().camera->RunUpdate(0.0f, false);
        CurrentWorldOrigin() = WorldOrigin{8192.0f, 16384.0f};
        WorldPlayQueries queries;
        queries.playerMount = [] { return static_cast<int>(gMount); };
        SetWorldPlayQueries(queries);
    }
    void TearDown() override {
        SetWorldPlayQueries(WorldPlayQueries{});
        CurrentWorldOrigin() = WorldOrigin{};
        Rendering().camera = nullptr;
        gMount = 0;
        PlayerRecords::TearDown();
    }
};

// The mount moves the player's motion before the camera looks at it, and the
// camera's scene position is kept in world coordinates for the trees.
TEST_F(Viewpoint, TheMountCarriesThePlayerAndTheMotionRecordKeepsTheCamera) {
    gMount = NewObject(kCreatureKind, 9000.0f, 17000.0f, 40.0f, 256);
    UpdatePlayerViewpoint();
    EXPECT_FLOAT_EQ(motion_.x, 9000.0f);
    EXPECT_FLOAT_EQ(motion_.y, 17000.0f);
    EXPECT_FLOAT_EQ(motion_.z, 56.0f);
    EXPECT_EQ(motion_.heading, 256);
    EXPECT_FLOAT_EQ(motion_.cameraX, 8202.0f);
    EXPECT_FLOAT_EQ(motion_.cameraY, 16404.0f);
    EXPECT_FLOAT_EQ(motion_.cameraZ, -30.0f);

    gMount = 0;
    motion_.x = 1.0f;
    UpdatePlayerViewpoint();
    EXPECT_FLOAT_EQ(motion_.x, 1.0f) << "on foot the player's motion stays";
}

class FrameFog : public ::testing::Test {
protected:
    void SetUp() override {
        ClearZoneCells();
        ZoneSlot slot;
        slot.loaded = 1;
        slot.zoneId = 1;
        slot.temperature = 40;
        FogRegion region;
        region.rectangleCount = 1;
        region.rectangles[0] = FogRectangle{0.0f, 0.0f, 4000.0f, 8192.0f};
        region.circleCount = 0;
        region.fog = 80;
        region.clip = 2000;
        region.transition = 1000;
        slot.fogRegions.push_back(region);
        SetZoneSlot(0, slot);
        SetZoneCell(0, 0, 0, ZoneCell{});
        CurrentFarGround().fogAmount = 20;
        CurrentFarGround().fogClip = 10000;
        Session().records.motion = &motion_;
    }
    void TearDown() override {
        Session().records.motion = nullptr;
        CurrentFarGround() = FarGround{};
        ClearZoneCells();
        WorldFrame() = WorldFrameState{};
    }
    PlayerMotion motion_;
};

// Inside the region its fog holds, halfway through its fade both blend, and
// outside the zone's own fog is left.
TEST_F(FrameFog, TheRegionUnderThePlayerBlendsItsFogIntoTheZones) {
    const struct {
        float x;
        int fog, far;
    } cases[] = {{1000.0f, 80, 2000}, {4500.0f, 50, 6000}, {6000.0f, 20, 10000}};
    for (const auto& c : cases) {
        motion_.x = c.x;
        motion_.y = 1000.0f;
        WorldFrame().frameInterval = 0;
        WldWorldFrameUpdate();
        EXPECT_EQ(WorldFrame().fogPercent, c.fog) << c.x;
        EXPECT_EQ(WorldFrame().farDistance, c.far) << c.x;
    }
}

// Each frame reports the shadows' time of the frame to the zone's shadow
// timers, which move on by the seconds since the frame before.
TEST_F(FrameFog, EachFrameMovesTheShadowTimersOnByItsTime) {
    ShadowTimersCreate();
    const PerfTimerSet* timers = ShadowTimerSet();
    ASSERT_NE(timers, nullptr);
    // The fastest readout column keeps 0.1 of its value per 0.01 s.
    const auto kept = [](float seconds) { return std::pow(0.1f, seconds / 0.01f); };
    WorldFrame().frameInterval = 500;  // 0.05 s
    WldWorldFrameUpdate();
    EXPECT_NEAR(timers->Factor(0), kept(0.05f), 1e-6f);
    WorldFrame().frameInterval = 200;
    WldWorldFrameUpdate();
    EXPECT_NEAR(timers->Factor(0), kept(0.02f), 1e-4f);
    ShadowTimersDestroy();
    EXPECT_EQ(ShadowTimerSet(), nullptr);
    WldWorldFrameUpdate();  // a frame outside a zone has no timers to report to
}

class PerformanceLogFile : public ::testing::Test {
protected:
    void SetUp() override {
        SetUserFolders(folder_.Path().c_str(), folder_.Path().c_str());
        PerformanceLog() = PerformanceLogState{};
        network_.framesLastSecond = 58;
        network_.tcpBytes = 1200;
        network_.udpBytes = 340;
        network_.latency = 1234;
        network_.packetLossPercent = 3;
    }
    void TearDown() override {
        PerformanceLog() = PerformanceLogState{};
        saved_.Restore();
    }
    std::string Log() const {
        std::ifstream in(folder_ / "intel.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    SavedUserFolders saved_;
    TempFolder folder_;
    StatusDisplayContext network_;
};

// A line a second at most under a header; switching the log off and on
// again starts a blank line and a new header, and nothing is written while
// it stays off.
TEST_F(PerformanceLogFile, LinesComeOnceASecondAndEachRunStartsWithAHeader) {
    WritePerformanceLog(50000, network_);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "intel.log")) << "the switch is off at start";
    PerformanceLog().statsLogSwitch = kStatsLogOn;
    WritePerformanceLog(50000, network_);
    WritePerformanceLog(50999, network_);
    WritePerformanceLog(51000, network_);
    PerformanceLog().statsLogSwitch = 0;
    WritePerformanceLog(52000, network_);
    WritePerformanceLog(53000, network_);
    PerformanceLog().statsLogSwitch = kStatsLogOn;
    WritePerformanceLog(54500, network_);
    const std::string header =
        "================================\nMSECS,FPS,TCP_BPS,UDP_BPS,LAT,PL\n================================\n";
    EXPECT_EQ(Log(), header + "00000000,0058,01200,00340,00123,0003\n" + "00001000,0058,01200,00340,00123,0003\n" +
                         "\n" + header + "00004500,0058,01200,00340,00123,0003\n");
}

struct ExitSteps {
    std::string order;
};
ExitSteps& Steps() {
    static ExitSteps steps;
    return steps;
}

// The zone exit frees the overhead fonts, takes the placed houses and built
// keeps out of the world before the housing data goes, and the houses once
// more after the collision groups went.
TEST(ZoneExit, ReleasesTheHouseAndKeepScenesAroundTheHousingData) {
    Steps().order.clear();
    HousingHooks housing;
    housing.releaseScenes = [] { Steps().order += "houses,"; };
    housing.unload = [] { Steps().order += "unload,"; };
    SetHousingHooks(housing);
    SetKeepSceneReleaser([] { Steps().order += "keeps,"; });
    WorldSessionHooks session;
    session.freeOverheadFonts = [] { Steps().order += "fonts,"; };
    SetWorldSessionHooks(session);
    WldDestroyWorld();
    EXPECT_EQ(Steps().order, "fonts,houses,keeps,unload,houses,");
    SetWorldSessionHooks(WorldSessionHooks{});
    SetKeepSceneReleaser(nullptr);
    SetHousingHooks(HousingHooks{});
}

}  // namespace
