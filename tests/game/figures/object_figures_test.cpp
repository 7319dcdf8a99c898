#include <gtest/gtest.h>

#include "game/figures/animation/animation_tables.h"
#include "game/figures/animation/figure_anim_state.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/objects/object_animation_update.h"
#include "game/figures/objects/object_entry.h"
#include "game/figures/templates/figure_template.h"
#include "game/objects/player/player_records.h"
#include "game/objects/table/game_object_table.h"
#include "game/world/zones/zone_set.h"
#include "tests/game/figures/demo_figure_set.h"
#include "tests/support/whole_world_zone.h"

namespace {

constexpr int kDemoFigure = 7;
constexpr int kIdle = 1;
constexpr int kWalk = 2;
constexpr int kRun = 3;
constexpr int kFrameTicks = 166;  // a 60th of a second in tenths of a millisecond

class ObjectFigures : public DemoFigureSet {
protected:
    void SetUp() override
    {
        DemoFigureSet::SetUp();
        InitGameObjectTable();
        PlaceWholeWorldZone();
        LoadAnimationTables("gamedata.mpk");
        ASSERT_EQ(RegisterFigureTemplate(kDemoFigure, 0, "Figures", "demo", false, 0, 0, 0), 1);
        player_.ownObjectId = CreateGameObject(kPlayerFigureKind);
        MarkGameObjectInUse(player_.ownObjectId);
        Player().state = &player_;
        QueueFigureBuild(0);
        SetAnimationFrame(0, 60);
    }
    void TearDown() override
    {
        QueueFigureBuild(0);
        Player().state = nullptr;
        ResetZoneWorld(0);
        FreeGameObjectTable();
        DemoFigureSet::TearDown();
    }
    std::int32_t Creature(float x, int iModel = kDemoFigure)
    {
        const std::int32_t id = CreateGameObject(kCreatureKind);
        GameObject& kObject = GetGameObject(id);
        kObject.nifModel = iModel;
        kObject.x = x;
        EXPECT_EQ(GameObjectEnterWorld(id), 1);
        return id;
    }

    PlayerState player_;
};

TEST_F(ObjectFigures, CreaturesAreBuiltOnePerFrameNearestFirst)
{
    const std::int32_t far = Creature(900.0f);
    const std::int32_t near = Creature(100.0f);
    EXPECT_EQ(GetGameObject(near).figureId, 0) << "creatures wait for the deferred build";
    EXPECT_EQ(QueueFigureBuild(far), 1);
    EXPECT_EQ(QueueFigureBuild(near), 1);
    EXPECT_EQ(QueueFigureBuild(far), 0) << "only a strictly nearer object takes the place";
    EXPECT_EQ(BuildQueuedFigure(), 1);
    EXPECT_NE(GetGameObject(near).figureId, 0);
    EXPECT_EQ(GetGameObject(far).figureId, 0);
    EXPECT_EQ(BuildQueuedFigure(), 0);
    EXPECT_EQ(GetFigureAnimState(GetGameObject(near).figureId)->iCurrentId, kIdle) << "a standing creature idles";

    RemoveGameObject(near);
    EXPECT_EQ(CountFigures(), 0) << "removing the object frees its figure";
}

TEST_F(ObjectFigures, AFigureThatCannotBeBuiltIsNeverOfferedAgain)
{
    const std::int32_t broken = Creature(10.0f, 99);
    EXPECT_EQ(QueueFigureBuild(broken), 1);
    EXPECT_EQ(BuildQueuedFigure(), 1);
    EXPECT_EQ(GetGameObject(broken).figureId, 0);
    EXPECT_EQ(QueueFigureBuild(broken), 0);
}

TEST_F(ObjectFigures, MovingCreaturesWalkAndRun)
{
    const std::int32_t id = Creature(50.0f);
    QueueFigureBuild(id);
    BuildQueuedFigure();
    GameObject& kObject = GetGameObject(id);
    ASSERT_NE(kObject.figureId, 0);
    FigureAnimState* pkState = GetFigureAnimState(kObject.figureId);
    struct Step {
        float fSpeed;
        int iAnimation;
    };
    for (const Step& kStep : {Step{40.0f, kWalk}, Step{120.0f, kRun}, Step{0.0f, kIdle}, Step{-30.0f, kWalk}}) {
        kObject.speed = kStep.fSpeed;
        UpdateGameObjectAnimations(id, kFrameTicks, 2);
        EXPECT_EQ(pkState->iCurrentId, kStep.iAnimation) << kStep.fSpeed;
    }
    kObject.speed = 150.0f;
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    const float fBefore = pkState->fTime;
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    EXPECT_NEAR(pkState->fTime - fBefore, 0.0166f * 150.0f / 150.0f, 1e-4f) << "the run follows the speed";
}

TEST_F(ObjectFigures, FarFiguresAnimateOnFewerFrames)
{
    struct Case {
        int iDistance;
        int iFps;
        int iInterval;
    };
    for (const Case& kCase : {Case{100, 40, 1}, Case{3000, 40, 2}, Case{5000, 40, 3}, Case{8000, 40, 4},
                              Case{3000, 8, 4}, Case{100, 8, 1}, Case{10, 2, 1}, Case{600, 15, 2}}) {
        EXPECT_EQ(AnimationFrameInterval(kCase.iDistance, kCase.iFps), kCase.iInterval)
            << kCase.iDistance << " at " << kCase.iFps;
    }
    const std::int32_t id = Creature(3000.0f);
    QueueFigureBuild(id);
    BuildQueuedFigure();
    SetAnimationFrame(static_cast<std::uint32_t>(id) + 1, 8);
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    EXPECT_EQ(GetGameObject(id).animAccumulator, kFrameTicks) << "a skipped frame keeps its time";
    SetAnimationFrame(static_cast<std::uint32_t>(id), 8);
    UpdateGameObjectAnimations(id, kFrameTicks, 2);
    EXPECT_EQ(GetGameObject(id).animAccumulator, 0);
}

}  // namespace
