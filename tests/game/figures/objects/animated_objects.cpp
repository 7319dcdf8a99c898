/*
 * Builds the world that the figure tests run in and takes it down again in roughly the reverse
 * order. Setup points the session's player records at two members of the fixture, so a test
 * changes the player by writing to those members. Teardown must clear these pointers, since the
 * session would otherwise keep addresses inside a destroyed fixture.
 */
#include "tests/game/figures/objects/animated_objects.h"

#include "game/figures/animation/animation_tables.h"
#include "game/figures/objects/object_animation_update.h"
#include "game/figures/objects/object_entry.h"
#include "game/figures/templates/figure_template.h"
#include "game/play/setup/play_start.h"
#include "game/state/table/game_object_table.h"
#include "game/world/zones/zone_set.h"
#include "tests/support/whole_world_zone.h"
#include "game/state/player/player_session.h"

void AnimatedObjects::SetUp()
{
    DemoFigureSet::SetUp();
    InitGameObjectTable();
    PlaceWholeWorldZone();
    LoadAnimationTables("gamedata.mpk");
    ASSERT_EQ(RegisterFigureTemplate(kDemoFigure, 0, "Figures", "demo", false, 0, 0, 0), 1);
    player_.ownObjectId = CreateGameObject(kPlayerFigureKind);
    MarkGameObjectInUse(player_.ownObjectId);
    Session().records.state = &player_;
    Session().records.motion = &motion_;
    QueueFigureBuild(0);
    SetAnimationFrame(0, 60);
}

void AnimatedObjects::TearDown()
{
    QueueFigureBuild(0);
    Session().records.state = nullptr;
    Session().records.motion = nullptr;
    ResetZoneWorld(0);
    FreeGameObjectTable();
    DemoFigureSet::TearDown();
}

std::int32_t AnimatedObjects::BuiltCreature(float x)
{
    const std::int32_t id = CreateGameObject(kCreatureKind);
    GameObject& kObject = GetGameObject(id);
    kObject.nifModel = kDemoFigure;
    kObject.x = x;
    EXPECT_EQ(GameObjectEnterWorld(id), 1);
    // Entering the world leaves the figure to the deferred build, so the object is queued and
    // built here before a test reads its figureId.
    QueueFigureBuild(id);
    BuildQueuedFigure();
    EXPECT_NE(GetGameObject(id).figureId, 0);
    return id;
}
