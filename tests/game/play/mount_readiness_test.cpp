// Riders on their mounts: the seat on the mount figure's saddle, and the
// object update hiding a rider while its mount is not ready.
#include <gtest/gtest.h>

#include "engine/core/scene/ni_node.h"
#include "engine/start/ni_engine_start.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/placement/figure_placement.h"
#include "game/play/setup/play_start.h"
#include "game/play/update/object_update.h"
#include "game/state/player/player_records.h"
#include "game/state/table/game_object_table.h"
#include "game/world/helpers/rider_saddle.h"
#include "tests/game/figures/demo_figure_set.h"
#include "tests/support/whole_world_zone.h"

namespace {

// Each test starts with a rider at (100, 100, 0) that wears the demo figure and a mount at (300,
// 200, 40) that has none. The two places differ in every coordinate, so the rider's position tells
// whether it was seated or left alone.
class MountReadiness : public OneDemoFigure {
protected:
    static void SetUpTestSuite() {
        NiStartEngine();
        OneDemoFigure::SetUpTestSuite();
    }
    void SetUp() override {
        // The base fixture comes first because figure_ is its member and the rider takes it over
        // below.
        OneDemoFigure::SetUp();
        InitGameObjectTable();
        PlaceWholeWorldZone();
        rider_ = Live(kPlayerFigureKind, 100.0f, 100.0f, 0.0f);
        GetGameObject(rider_).figureId = static_cast<std::int16_t>(figure_);
        mount_ = Live(kCreatureKind, 300.0f, 200.0f, 40.0f);
        GetGameObject(mount_).heading = 1000;
        player_.ownObjectId = rider_;
    }
    void TearDown() override {
        ResetZoneWorld(0);
        FreeGameObjectTable();
        OneDemoFigure::TearDown();
    }
    static std::int32_t Live(std::int16_t kind, float x, float y, float z) {
        const std::int32_t id = CreateGameObject(kind);
        GameObject& object = GetGameObject(id);
        object.x = x;
        object.y = y;
        object.z = z;
        MarkGameObjectInUse(id);
        return id;
    }
    // The mount gets a figure, with a saddle node 30 above its root when asked.
    NiNode* GiveMountFigure(bool withSaddle) {
        const int figure = CreateFigure(kDemoFigureTemplate, 1.0f, false, 0, 0);
        EXPECT_NE(figure, 0);
        GetGameObject(mount_).figureId = static_cast<std::int16_t>(figure);
        NiNode* saddle = nullptr;
        if (withSaddle) {
            saddle = new NiNode();
            saddle->SetName("Saddle");
            // Scene z runs downwards, opposite to world heights, so -30 puts the saddle 30 above
            // the root: 40 + 30 = 70 for the mount used here.
            saddle->SetTranslation(0.0f, 0.0f, -30.0f);
            GetFigureRoot(figure)->AddChild(saddle);
        }
        // Placed only after the saddle hangs on the root, and at the same spot and heading as the
        // mount object.
        PlaceFigure(figure, 300.0f, 200.0f, 40.0f, 1000, 0.0f);
        return saddle;
    }
    std::int32_t rider_ = 0;
    std::int32_t mount_ = 0;
    PlayerState player_;
};

TEST_F(MountReadiness, ARiderSitsOnTheSaddleOrOnTheBareMount) {
    // The result 0 does not mean that nothing happened: without a figure the rider still goes to
    // the mount, 5 above its height (40 + 5 = 45), and takes its heading.
    EXPECT_EQ(SeatRiderOnSaddle(rider_, mount_), 0) << "a mount without a figure";
    const GameObject& rider = GetGameObject(rider_);
    EXPECT_FLOAT_EQ(rider.x, 300.0f);
    EXPECT_FLOAT_EQ(rider.y, 200.0f);
    EXPECT_FLOAT_EQ(rider.z, 45.0f);
    EXPECT_EQ(rider.heading, 1000);

    GiveMountFigure(true);
    // While smoothing is set, smoothHeading 1200 wins over the mount's heading, which is still
    // 1000.
    GetGameObject(mount_).smoothing = 1;
    GetGameObject(mount_).smoothHeading = 1200;
    EXPECT_EQ(SeatRiderOnSaddle(rider_, mount_), 1);
    EXPECT_NEAR(rider.x, 300.0f, 1e-3f);
    EXPECT_NEAR(rider.y, 200.0f, 1e-3f);
    EXPECT_NEAR(rider.z, 70.0f, 1e-3f) << "the saddle's world place, in world heights";
    EXPECT_EQ(rider.heading, 1200) << "the smoothed heading while the mount smooths";
}

TEST_F(MountReadiness, AMountModelWithoutASaddleStillSeatsItsRider) {
    GiveMountFigure(false);
    EXPECT_EQ(SeatRiderOnSaddle(rider_, mount_), 1);
    EXPECT_FLOAT_EQ(GetGameObject(rider_).x, 300.0f);
    // The rider sits at the figure's root, height 40, not at the 45 used for a mount without a
    // figure.
    EXPECT_FLOAT_EQ(GetGameObject(rider_).z, 40.0f);
}

TEST_F(MountReadiness, NothingMovesForObjectsOutOfUseOrARiderWithoutFigure) {
    GiveMountFigure(true);
    GetGameObject(rider_).figureId = 0;
    EXPECT_EQ(SeatRiderOnSaddle(rider_, mount_), 0);
    GetGameObject(rider_).figureId = static_cast<std::int16_t>(figure_);
    GetGameObject(mount_).inUse = 0;
    EXPECT_EQ(SeatRiderOnSaddle(rider_, mount_), 0);
    EXPECT_EQ(SeatRiderOnSaddle(rider_, 0), 0);
    // Checked by place as well, since a result of 0 also comes from a mount without a figure,
    // where the rider does move.
    EXPECT_FLOAT_EQ(GetGameObject(rider_).x, 100.0f);
}

TEST_F(MountReadiness, ARiderIsHiddenWhileItsMountIsNotReady) {
    GameObject& rider = GetGameObject(rider_);
    rider.mountId = -1;
    // 160 is 16 ms of game time, as the update counts 10000 to the second.
    UpdateGameObjects(player_, 160);
    EXPECT_TRUE(FigureIsHidden(figure_)) << "the mount is still asked of the service";

    rider.mountId = static_cast<std::int16_t>(mount_);
    UpdateGameObjects(player_, 160);
    EXPECT_TRUE(FigureIsHidden(figure_)) << "the mount has no figure yet";

    GiveMountFigure(false);
    UpdateGameObjects(player_, 160);
    EXPECT_FALSE(FigureIsHidden(figure_)) << "a mount model without a saddle does not hide its rider";

    // A rider back on foot has mount id 0 and stays visible.
    rider.mountId = 0;
    UpdateGameObjects(player_, 160);
    EXPECT_FALSE(FigureIsHidden(figure_));
}

}  // namespace
