/*
 * Checks the text composed for an object's name plate and whether a plate is wanted at all. Each
 * test starts with one creature named Grim, changes its names, flags or look, and reads the label,
 * which is composed anew from the current state on each call. Enemy relations, the privileged view
 * and the plate option are globals outside the object, so the fixture sets or restores them around
 * each test.
 */
#include <gtest/gtest.h>

#include "game/figures/appearance/object_labels.h"
#include "game/figures/appearance/object_look.h"
#include "game/figures/plates/name_plate_option.h"
#include "game/objects/relations/object_relations.h"
#include "game/objects/table/game_object_table.h"

namespace {

constexpr int kRealmsAgainstCreatures = 3;

// Holds the creature under test and a copy of the relation sources, which MakeEnemy overwrites and
// TearDown puts back.
class ObjectLabels : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitGameObjectTable();
        saved_ = Relations();
        CreateNamePlatesOption = 1;
        id_ = CreateGameObject(kCreatureKind);
        Name(kObjectName, "Grim");
    }
    void TearDown() override
    {
        Relations() = saved_;
        PrivilegedPlateView() = false;
        // The look is reached by id, so it is reset while the id is still valid; otherwise a mark
        // could pass to a later object with the same number.
        ResetObjectLook(id_);
        FreeGameObjectTable();
    }
    void Name(int number, const char* text) { SetGameObjectName(id_, number, text); }
    ObjectLabel Label() { return ComposeObjectLabel(id_); }
    void MakeEnemy() { Relations().ruleSet = [] { return kRealmsAgainstCreatures; }; }

    RelationSources saved_;
    int id_ = 0;
};

TEST_F(ObjectLabels, TheLinesFollowTheObjectsNames)
{
    struct Case {
        const char* pcPrefix;
        const char* pcLast;
        const char* pcGuild;
        const char* pcExtra;
        const char* apcLines[3];
    };
    // Name parts are joined by single spaces, and an empty part leaves no gap. The guild moves up
    // to the second line when there is no extra line. All four names are written in each round, so
    // nothing carries over from the case before.
    const Case kCases[] = {
        {"", "", "", "", {"Grim", "", ""}},
        {"Sir", "Stone", "", "", {"Sir Grim Stone", "", ""}},
        {"", "", "Hammers", "", {"Grim", "<Hammers>", ""}},
        {"", "", "Hammers", "Keeper", {"Grim", "Keeper", "<Hammers>"}},
        {"", "", "", "Keeper", {"Grim", "Keeper", ""}},  // the extra line stands without a guild
    };
    for (const Case& kCase : kCases) {
        Name(kNamePrefix, kCase.pcPrefix);
        Name(kLastName, kCase.pcLast);
        Name(kGuildName, kCase.pcGuild);
        Name(kExtraLine, kCase.pcExtra);
        const ObjectLabel kLabel = Label();
        EXPECT_TRUE(kLabel.wanted);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(kLabel.lines[i], kCase.apcLines[i]) << kCase.apcLines[0] << " " << i;
    }
}

TEST_F(ObjectLabels, AMarkedObjectShowsItsPlateOnlyToPrivilegedViewers)
{
    GetObjectLook(id_).dorMark = 1;
    Name(kLastName, "Stone");
    EXPECT_FALSE(Label().wanted);
    PrivilegedPlateView() = true;
    const ObjectLabel kLabel = Label();
    EXPECT_TRUE(kLabel.wanted);
    // The brackets and the mark enclose only the object's own name; the last name follows after
    // them.
    EXPECT_EQ(kLabel.lines[0], "[Grim]-DOR Stone");
}

TEST_F(ObjectLabels, AnAttackableGuardianShowsOnlyItsCaption)
{
    GetGameObject(id_).caption = 3;
    // Guild and extra line are filled so that the empty lines below prove the caption replaces
    // them.
    Name(kGuildName, "Hammers");
    Name(kExtraLine, "Keeper");
    EXPECT_EQ(Label().lines[0], "Grim") << "a guardian the player cannot attack keeps its names";
    MakeEnemy();
    ASSERT_TRUE(IsEnemyObject(id_));
    const ObjectLabel kLabel = Label();
    EXPECT_EQ(kLabel.lines[0], "fossil guardian");
    EXPECT_EQ(kLabel.lines[1], "");
    EXPECT_EQ(kLabel.lines[2], "");
    GetGameObject(id_).caption = 2;
    EXPECT_EQ(Label().lines[0], "forest heart");
}

TEST_F(ObjectLabels, NoPlateWithoutANameOrWhenTheServiceOrOptionSaysSo)
{
    GameObject& o = GetGameObject(id_);
    // Each condition is undone before the next is set, so a refused plate can only be due to the
    // one being tried.
    o.noPlate = 1;
    EXPECT_FALSE(Label().wanted);
    o.noPlate = 0;
    o.untargetable = 1;
    EXPECT_FALSE(Label().wanted);
    o.untargetable = 0;
    o.displayState = -1;
    EXPECT_FALSE(Label().wanted);
    o.displayState = 0;
    CreateNamePlatesOption = 0;
    EXPECT_FALSE(Label().wanted);
    CreateNamePlatesOption = 1;
    Name(kObjectName, "");
    EXPECT_FALSE(Label().wanted);
    EXPECT_EQ(BuildObjectLabel(id_), 0) << "no figure, no plate";
}

TEST_F(ObjectLabels, ThePlayersGuildLineLeavesOutNone)
{
    Name(kLastName, "Stone");
    // The odd capitals show that the word is matched without regard to case. The extra line keeps
    // its place when the guild is dropped.
    Name(kGuildName, "nOnE");
    Name(kExtraLine, "the Bold");
    const ObjectLabel kLabel = ComposePlayerLabel(id_);
    EXPECT_EQ(kLabel.lines[0], "Grim Stone");
    EXPECT_EQ(kLabel.lines[1], "the Bold");
    EXPECT_EQ(kLabel.lines[2], "");
}

}  // namespace
