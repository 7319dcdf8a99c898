/*
 * Checks what CreatePlayerObject builds from the session's player records: the object's fields,
 * its figure, its collision box and its name plate. The fixture owns the state, name, motion and
 * stat records and points the session at them, so a test changes a record first and creates the
 * object afterwards. Creation also writes back, leaving the new object's id in the state record.
 * Session, options and record rows are global, so they are put back after each test.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/collision/collision/ni_collision_data.h"
#include "engine/collision/volume/ni_box_bv.h"
#include "game/figures/animation/animation_tables.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/objects/figure_model.h"
#include "game/figures/objects/object_entry.h"
#include "game/figures/plates/name_plate_option.h"
#include "game/figures/plates/name_plate_pool.h"
#include "game/figures/plates/name_plates.h"
#include "game/figures/templates/figure_template.h"
#include "game/play/player/player_object.h"
#include "game/play/setup/play_start.h"
#include "game/state/player/own_object.h"
#include "game/state/player/player_session.h"
#include "game/state/records/game_records.h"
#include "game/state/table/game_object_table.h"
#include "game/world/zones/zone_set.h"
#include "tests/game/figures/demo_figure_set.h"
#include "tests/support/whole_world_zone.h"

namespace {

constexpr int kDemoFigure = 7;
constexpr int kModelRow = 33;
constexpr int kOwnServerId = 4321;

// The local player's own object at world entry: a character loaded with the
// demo figure, standing at a point of the whole-world zone.
class OwnFigure : public DemoFigureSet {
protected:
    void SetUp() override {
        DemoFigureSet::SetUp();
        InitGameObjectTable();
        PlaceWholeWorldZone();
        LoadAnimationTables("gamedata.mpk");
        // A failed registration ends SetUp here and the test body is skipped, but TearDown still
        // runs.
        ASSERT_EQ(RegisterFigureTemplate(kDemoFigure, 0, "Figures", "demo", false, 0, 0, 0), 1);
        MonsterRecord& row = MonsterRecordTable()[kModelRow];
        // Size before scaling; the size class test expects 95, 100 and 105 percent of this 60.
        row.column[MonsterRecord::kSizeColumn] = 60;
        // A nonzero radius gives the radius of 0 expected of the own object its meaning, as it
        // can't come from an empty row.
        row.column[MonsterRecord::kRadiusColumn] = 25;
        // Both ends of the hover are 12, so the expected height is 12 wherever between them it is
        // taken.
        row.column[MonsterRecord::kHoverLowColumn] = 12;
        row.column[MonsterRecord::kHoverHighColumn] = 12;
        state_.modelRow = kModelRow;
        state_.figureModel = kDemoFigure;
        std::snprintf(names_.name, sizeof(names_.name), "%s", "Alice");
        motion_.x = 1200.0f;
        motion_.y = 3400.0f;
        motion_.z = 56.0f;
        // One whole turn of 4096 plus 100, which must come out as a heading of 100.
        motion_.heading = 4096 + 100;
        stats_[kOwnServerIdStat] = kOwnServerId;
        // The session gets pointers to the fixture's own members; the second record is left null.
        Session().records = PlayerRecords{&state_, nullptr, &names_, &motion_, stats_};
    }
    void TearDown() override {
        // Drops the pointers into this fixture before its members are destroyed.
        Session().records = PlayerRecords{};
        MonsterRecordTable()[kModelRow] = MonsterRecord{};
        // One test switches the plates off, and that must not carry over to the next.
        CreateNamePlatesOption = 1;
        ResetZoneWorld(0);
        FreeGameObjectTable();
        DemoFigureSet::TearDown();
    }

    PlayerState state_;
    PlayerNameRecord names_;
    PlayerMotion motion_;
    std::int32_t stats_[kPlayerStatCount] = {};
};

TEST_F(OwnFigure, TheOwnObjectTakesTheCharactersFigureLikeOtherPlayers) {
    const std::int32_t id = CreatePlayerObject();
    ASSERT_NE(id, 0);
    EXPECT_EQ(state_.ownObjectId, id);
    EXPECT_TRUE(IsPlayersOwnObject(id));
    const GameObject& o = GetGameObject(id);
    EXPECT_EQ(o.kind, kPlayerFigureKind);
    EXPECT_EQ(o.serverId, static_cast<std::uint32_t>(kOwnServerId));
    EXPECT_EQ(o.x, 1200.0f);
    EXPECT_EQ(o.y, 3400.0f);
    EXPECT_EQ(o.z, 56.0f);
    EXPECT_EQ(o.heading, 100) << "the heading stays within a turn";
    EXPECT_EQ(o.monsterId, kModelRow);
    EXPECT_EQ(o.nifModel, kDemoFigure);
    EXPECT_EQ(o.scalePercent, 100);
    EXPECT_EQ(o.size, 60);
    EXPECT_EQ(o.radius, 0) << "the local player keeps out of the creature collisions";
    EXPECT_EQ(o.hoverHeight, 12.0f);
    EXPECT_EQ(o.onGround, 1);
    char name[48];
    GetGameObjectName(kObjectName, id, name, sizeof(name));
    EXPECT_STREQ(name, "Alice");
    EXPECT_NE(o.figureId, 0) << "the own figure is built at once, not left to the deferred build";
    EXPECT_EQ(CountFigures(), 1);
    EXPECT_NE(o.namePlate, 0);
}

TEST_F(OwnFigure, TheOwnFigureGetsItsCollisionBoxAboveItsHover) {
    const std::int32_t id = CreatePlayerObject();
    ASSERT_NE(id, 0);
    const NiCollisionData* data = NiCollisionData::FromObject(GetFigureRootNode(GetGameObject(id).figureId));
    ASSERT_NE(data, nullptr);
    const auto* box = dynamic_cast<const NiBoxBV*>(data->GetModelABV());
    ASSERT_NE(box, nullptr);
    // With a hover of 12 the centre lies at 12 - 56 = -44.
    EXPECT_EQ(box->GetBox().m_kCenter, NiVec3(0.0f, 0.0f, 12.0f - 56.0f)) << "the hover height lifts the box";
    EXPECT_EQ(box->GetBox().m_afExtent[0], 14.0f);
    EXPECT_EQ(box->GetBox().m_afExtent[1], 14.0f);
    EXPECT_EQ(box->GetBox().m_afExtent[2], 24.0f);
}

TEST_F(OwnFigure, TheOwnPlateLeavesOutAGuildReadingNone) {
    // The names the service gave the slot the own object takes.
    SetGameObjectName(1, kLastName, "Stone");
    // The mixed case shows that the comparison with none ignores case.
    SetGameObjectName(1, kGuildName, "nOnE");
    const std::int32_t id = CreatePlayerObject();
    // The names above went to slot 1, so the plate can only show them if the object takes that
    // slot.
    ASSERT_EQ(id, 1);
    const NamePlateRecord* plate = FindNamePlate(GetGameObject(id).namePlate);
    ASSERT_NE(plate, nullptr);
    // The first name comes from the player's name record and the last name from the slot, so
    // creation has to keep the slot's last name.
    EXPECT_EQ(plate->tag.GetLine(0), u"Alice Stone");
    EXPECT_EQ(plate->tag.GetLine(1), u"");
    EXPECT_EQ(plate->tag.GetLine(2), u"");
    EXPECT_EQ(plate->createdKind, kPlatePlayers);
}

TEST_F(OwnFigure, TheSizeClassScalesTheFigure) {
    struct Case {
        int sizeClass;
        int scale;
        int size;
    };
    // 60 * 95 / 100 = 57 and 60 * 105 / 100 = 63; class 0 gives the same as class 2.
    for (const Case c : {Case{1, 95, 57}, Case{2, 100, 60}, Case{3, 105, 63}, Case{0, 100, 60}}) {
        state_.sizeClass = c.sizeClass;
        const std::int32_t id = CreatePlayerObject();
        ASSERT_NE(id, 0);
        EXPECT_EQ(GetGameObject(id).scalePercent, c.scale) << c.sizeClass;
        EXPECT_EQ(GetGameObject(id).size, c.size) << c.sizeClass;
        RemoveGameObject(id);
    }
}

TEST_F(OwnFigure, WithoutAFigureOrWithNamesHiddenThereIsNoPlate) {
    CreateNamePlatesOption = 0;
    std::int32_t id = CreatePlayerObject();
    EXPECT_NE(GetGameObject(id).figureId, 0);
    EXPECT_EQ(GetGameObject(id).namePlate, 0);
    RemoveGameObject(id);

    CreateNamePlatesOption = 1;
    // Figure model 0 gives an object without a figure, and with no figure there is no plate even
    // though the option is on again.
    state_.figureModel = 0;
    id = CreatePlayerObject();
    ASSERT_NE(id, 0);
    EXPECT_EQ(GetGameObject(id).figureId, 0);
    EXPECT_EQ(GetGameObject(id).namePlate, 0);
    EXPECT_EQ(state_.ownObjectId, id) << "the player still has its object";
}

}  // namespace
