/*
 * Checks which texts an object's name plate gets, when a plate is wanted at all, and how the
 * plate's height follows the object's state. The tests set names and fields on an entry of the
 * global object table; ComposeNamePlate turns them into lines, and UpdateNamePlateHeight rewrites
 * the stored height. The table, the player records and the plate option are global, so the fixture
 * resets them after each test.
 */
#include "game/figures/plates/name_plate_option.h"
#include "game/figures/plates/name_plates.h"
#include "game/objects/plates/object_plates.h"
#include "game/objects/player/player_records.h"
#include "game/objects/table/game_object_table.h"

#include <gtest/gtest.h>

namespace {

class ObjectPlates : public ::testing::Test {
protected:
    void SetUp() override { InitGameObjectTable(); }
    void TearDown() override {
        FreeGameObjectTable();
        Player() = PlayerRecords{};
        // The first test switches this option off, after which ComposeNamePlate wants no plate, so
        // it has to be 1 again before another test runs.
        CreateNamePlatesOption = 1;
    }
    static std::int32_t Rat() {
        const std::int32_t id = CreateGameObject(kCreatureKind);
        SetGameObjectName(id, kObjectName, "Rat");
        SetGameObjectName(id, kNamePrefix, "Big");
        SetGameObjectName(id, kLastName, "Jr");
        SetGameObjectName(id, kGuildName, "Sewers");
        GetGameObject(id).monsterId = 12;
        GetGameObject(id).size = 90;
        MarkGameObjectInUse(id);
        return id;
    }
};

TEST_F(ObjectPlates, LinesComeFromTheFiveNamesOrTheGuardianCaption) {
    const std::int32_t rat = Rat();
    NamePlateLines plate = ComposeNamePlate(rat);
    EXPECT_TRUE(plate.wanted);
    EXPECT_EQ(plate.kind, 4);
    EXPECT_EQ(plate.height, 90);
    EXPECT_EQ(plate.line1, "Big Rat Jr");
    EXPECT_EQ(plate.line2, "<Sewers>");
    EXPECT_EQ(plate.line3, "");

    SetGameObjectName(rat, kExtraLine, "Merchant");
    plate = ComposeNamePlate(rat);
    EXPECT_EQ(plate.line2, "Merchant");
    EXPECT_EQ(plate.line3, "<Sewers>");

    GetGameObject(rat).caption = 3;
    plate = ComposeNamePlate(rat);
    EXPECT_TRUE(plate.caption);
    EXPECT_EQ(plate.line1, "fossil guardian");
    EXPECT_EQ(plate.line2, "");
    GetGameObject(rat).caption = 2;  // the forest heart is a caption only on enemies
    EXPECT_EQ(ComposeNamePlate(rat).line1, "Big Rat Jr");

    const std::int32_t player = CreateGameObject(kPlayerFigureKind);
    SetGameObjectName(player, kObjectName, "Ann");
    MarkGameObjectInUse(player);
    plate = ComposeNamePlate(player);
    EXPECT_EQ(plate.kind, 2);
    EXPECT_EQ(plate.height, 75);  // no monster id
    EXPECT_EQ(plate.line1, "Ann");
    // A display state of -1 suppresses the plate of this one object; the option set to 0 below
    // suppresses the rat's as well.
    GetGameObject(player).displayState = -1;
    EXPECT_FALSE(ComposeNamePlate(player).wanted);
    CreateNamePlatesOption = 0;
    EXPECT_FALSE(ComposeNamePlate(rat).wanted);
}

TEST_F(ObjectPlates, PlatesAreMadeOnlyOnFiguresAndFollowTheHeight) {
    const std::int32_t rat = Rat();
    CreateNamePlate(rat);
    EXPECT_EQ(GetGameObject(rat).namePlate, 0);  // no figure yet
    GetGameObject(rat).figureId = 903;
    CreateNamePlate(rat);
    EXPECT_EQ(GetGameObject(rat).namePlate, 0);  // a figure number with no figure behind it
    // The heights below move the plate of a built figure (made in the
    // figures' own tests); here the object only carries a plate number.
    GetGameObject(rat).namePlate = 1;
    GetGameObject(rat).plateHeight = 90;

    struct Case {
        const char* what;
        void (*set)(GameObject&);
        int height;
    };
    // From a standing height of 90, a low figure gets 90 * 2 / 3 = 60, a rider 90 * 4 / 3 = 120
    // and a dead one 90 / 2 = 45. Swimming cancels lying, and death wins over the horse.
    const Case cases[] = {
        {"standing", [](GameObject&) {}, 90},
        {"lying", [](GameObject& o) { o.lying = 1; }, 60},
        {"lying while swimming", [](GameObject& o) { o.lying = 1, o.swimming = 1; }, 90},
        {"low posture", [](GameObject& o) { o.posture = 5; }, 60},
        {"on a horse", [](GameObject& o) { o.ridingHorse = 1; }, 120},
        {"dead", [](GameObject& o) { o.dead = 1, o.ridingHorse = 1; }, 45},
    };
    for (const Case& c : cases) {
        GameObject& object = GetGameObject(rat);
        // The cases share one object, so the states left by the previous case are cleared first.
        object.lying = object.swimming = object.posture = object.dead = 0;
        object.ridingHorse = 0;
        c.set(object);
        UpdateNamePlateHeight(rat);
        EXPECT_EQ(object.plateHeight, c.height) << c.what;
    }
}

}  // namespace
