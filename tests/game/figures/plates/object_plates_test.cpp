/*
 * Tests how an object's names, flags and relations become the text, visibility and height of its
 * name plate. ComposeNamePlate and ComposeOwnNamePlate work out a NamePlateLines value and need no
 * figure, while CreateNamePlate and BuildObjectLabel yield plate number 0 when there is none.
 * UpdateNamePlateHeight then follows the object's posture, mount and death. The object table,
 * relations, looks and plate option are global, so the fixture and the case loop put them back.
 */
#include "game/figures/appearance/object_labels.h"
#include "game/figures/appearance/object_look.h"
#include "game/figures/plates/name_plate_option.h"
#include "game/figures/plates/name_plates.h"
#include "game/figures/plates/object_plates.h"
#include "game/play/setup/play_start.h"
#include "game/state/player/player_session.h"
#include "game/state/relations/object_relations.h"
#include "game/state/table/game_object_table.h"

#include <gtest/gtest.h>

namespace {

// The number MakeEnemies has the rule set hook return; the cases below expect a creature to be
// attackable under it.
constexpr int kRealmsAgainstCreatures = 3;

class ObjectPlates : public ::testing::Test {
protected:
    void SetUp() override {
        // The table has to exist before Rat() can create an object. Relations() is copied so that
        // a test may replace its hooks.
        InitGameObjectTable();
        saved_ = Relations();
    }
    void TearDown() override {
        Relations() = saved_;
        PrivilegedPlateView() = false;
        for (int id = 0; id < kGameObjectSlots; ++id) ResetObjectLook(id);
        FreeGameObjectTable();
        Session().records = PlayerRecords{};
        CreateNamePlatesOption = 1;
    }
    // The rat has a monster id, and its plate height follows its size, 90. The player made further
    // down has no monster id and gets 75.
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
    RelationSources saved_;
};

void MakeEnemies() {
    // The hook stays replaced until Relations() is assigned from saved_, so without that step the
    // next case would also meet an enemy.
    Relations().ruleSet = [] { return kRealmsAgainstCreatures; };
}

// Every case starts from Big Rat Jr of <Sewers>, a creature of size 90 the
// player cannot attack, names shown.
TEST_F(ObjectPlates, LinesComeFromTheFiveNamesOrTheGuardianCaption) {
    // The set member is a plain function pointer, so the lambdas cannot capture and work on the
    // object or the globals instead. Lines are expected even where wanted is false, because a
    // hidden plate still gets its text.
    struct Case {
        const char* what;
        void (*set)(std::int32_t rat);
        bool wanted;
        const char* lines[3];
    };
    const Case cases[] = {
        {"prefix, name, last name and guild", [](std::int32_t) {}, true, {"Big Rat Jr", "<Sewers>", ""}},
        {"the extra line comes between", [](std::int32_t rat) { SetGameObjectName(rat, kExtraLine, "Merchant"); },
         true, {"Big Rat Jr", "Merchant", "<Sewers>"}},
        {"the extra line stands without a guild",
         [](std::int32_t rat) {
             // Without an extra line the guild takes the second line, and with one it moves to the
             // third. Emptying the guild here leaves the third line blank.
             SetGameObjectName(rat, kExtraLine, "Merchant");
             SetGameObjectName(rat, kGuildName, "");
         },
         true, {"Big Rat Jr", "Merchant", ""}},
        {"the name alone",
         [](std::int32_t rat) {
             for (int name : {kNamePrefix, kLastName, kGuildName}) SetGameObjectName(rat, name, "");
         },
         true, {"Rat", "", ""}},
        {"a guardian the player cannot attack keeps its names",
         [](std::int32_t rat) { GetGameObject(rat).caption = 3; }, true, {"Big Rat Jr", "<Sewers>", ""}},
        {"an attackable fossil guardian shows only its caption",
         [](std::int32_t rat) {
             // The extra line is set to show that the caption replaces the other lines too, not
             // just the name.
             GetGameObject(rat).caption = 3;
             SetGameObjectName(rat, kExtraLine, "Merchant");
             MakeEnemies();
         },
         true, {"fossil guardian", "", ""}},
        {"an attackable forest heart shows only its caption",
         [](std::int32_t rat) {
             GetGameObject(rat).caption = 2;
             MakeEnemies();
         },
         true, {"forest heart", "", ""}},
        {"an enemy without a guardian type keeps its names", [](std::int32_t) { MakeEnemies(); }, true,
         {"Big Rat Jr", "<Sewers>", ""}},
        {"a marked object is hidden from ordinary viewers",
         [](std::int32_t rat) { GetObjectLook(rat).dorMark = 1; }, false, {"[Rat]-DOR Jr", "<Sewers>", ""}},
        {"a marked object shows to a privileged viewer without its prefix",
         [](std::int32_t rat) {
             // The mark brackets the name and drops the prefix but keeps the last name, so Big Rat
             // Jr becomes [Rat]-DOR Jr. Privilege changes whether the plate is wanted, not its
             // text.
             GetObjectLook(rat).dorMark = 1;
             PrivilegedPlateView() = true;
         },
         true, {"[Rat]-DOR Jr", "<Sewers>", ""}},
        {"the service's no-plate flag", [](std::int32_t rat) { GetGameObject(rat).noPlate = 1; }, false,
         {"Big Rat Jr", "<Sewers>", ""}},
        {"untargetable", [](std::int32_t rat) { GetGameObject(rat).untargetable = 1; }, false,
         {"Big Rat Jr", "<Sewers>", ""}},
        {"not selectable", [](std::int32_t rat) { GetGameObject(rat).displayState = -1; }, false,
         {"Big Rat Jr", "<Sewers>", ""}},
        {"names switched off", [](std::int32_t) { CreateNamePlatesOption = 0; }, false,
         {"Big Rat Jr", "<Sewers>", ""}},
        {"no name", [](std::int32_t rat) { SetGameObjectName(rat, kObjectName, ""); }, false, {}},
    };
    for (const Case& c : cases) {
        const std::int32_t rat = Rat();
        c.set(rat);
        const NamePlateLines plate = ComposeNamePlate(rat);
        EXPECT_EQ(plate.wanted, c.wanted) << c.what;
        EXPECT_EQ(plate.kind, 4) << c.what;
        EXPECT_EQ(plate.height, 90) << c.what;
        // The no-name case has null expected lines, so its text is not compared.
        for (int i = 0; i < 3 && c.lines[0] != nullptr; ++i)
            EXPECT_EQ(plate.lines[i], c.lines[i]) << c.what << ", line " << i + 1;
        EXPECT_EQ(BuildObjectLabel(rat), 0) << c.what << ": no figure, no plate";
        // Put back by hand because TearDown runs once, after the whole table of cases. Rebuilding
        // the object table drops the rat with its names and flags.
        Relations() = saved_;
        PrivilegedPlateView() = false;
        CreateNamePlatesOption = 1;
        ResetObjectLook(rat);
        FreeGameObjectTable();
        InitGameObjectTable();
    }

    const std::int32_t player = CreateGameObject(kPlayerFigureKind);
    SetGameObjectName(player, kObjectName, "Ann");
    SetGameObjectName(player, kLastName, "Stone");
    SetGameObjectName(player, kExtraLine, "the Bold");
    // The odd capitals show that ComposeOwnNamePlate matches None in any case, while
    // ComposeNamePlate writes the same guild out in brackets.
    SetGameObjectName(player, kGuildName, "nOnE");
    MarkGameObjectInUse(player);
    NamePlateLines plate = ComposeNamePlate(player);
    EXPECT_EQ(plate.kind, 2);
    EXPECT_EQ(plate.height, 75) << "no monster id";
    EXPECT_EQ(plate.lines[2], "<nOnE>") << "only the player's own guild line leaves out None";
    plate = ComposeOwnNamePlate(player);
    EXPECT_TRUE(plate.wanted);
    EXPECT_EQ(plate.lines[0], "Ann Stone");
    EXPECT_EQ(plate.lines[1], "the Bold");
    EXPECT_EQ(plate.lines[2], "");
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
    // From size 90, lying or posture 5 gives 60, a horse gives 120 and death gives 45. Swimming
    // cancels the lowering for lying, and death outranks the horse.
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
        // One object serves the whole table, so the flags of the case before are cleared first.
        // The height is carried over, and from the second case on the expected value differs from
        // the one before, so an update that did nothing would fail.
        object.lying = object.swimming = object.posture = object.dead = 0;
        object.ridingHorse = 0;
        c.set(object);
        UpdateNamePlateHeight(rat);
        EXPECT_EQ(object.plateHeight, c.height) << c.what;
    }
}

}  // namespace
