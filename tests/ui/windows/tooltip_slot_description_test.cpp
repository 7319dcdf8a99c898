/*
 * Runs DescribeSlot against a set of fake sources and checks its success flag, icon, colour and
 * nine text lines. The fixture resets the shared g_kFake, fills a SlotSources with the fake
 * functions and installs it before each test; Describe then makes the call and copies the outcome
 * into a Result. The fakes answer from the index they are given, so a test picks an item type, an
 * effect kind or a failure just by choosing an index. Some fakes also record their arguments in
 * g_kFake, which lets a test check what reached the source.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ui/pregame/text/pregame_texts.h"
#include "ui/windows/tooltips/name_tables.h"
#include "ui/windows/tooltips/slot_description.h"
#include "ui/windows/trade/selection_actions.h"
#include "ui/windows/tooltips/slot_sources.h"

// The description kinds and the selection's slot kinds number the
// inventory differently, and one file can see both.
static_assert(kDescribeInventory == 4 && kDescribeInventoryAlt == 5 && kSlotInventory == 5);
static_assert(kDescribeTrainer == 7 && kSlotTrainer == 7);

namespace {

// The fake tables the descriptions read.
struct FakeTables {
    int lastKindItemKind = 0;
    int lastKindItemIndex = 0;
    // Stays -1 until Recipe runs, so a test can tell "not called" from any real index.
    int lastRecipe = -1;
    // Stands in for the shift key; RemoveOnShift reads it instead of the keyboard.
    bool shiftHeld = false;
    int removed = -1;
};
FakeTables g_kFake;

void Name(char (&out)[kDelveLineSize], const char* text) { std::snprintf(out, sizeof out, "%s", text); }

// Records its arguments before the range check, so even a refused lookup leaves its kind and index
// in g_kFake.
bool KindItem(int kind, int index, DelveItem& out)
{
    g_kFake.lastKindItemKind = kind;
    g_kFake.lastKindItemIndex = index;
    // Indices from 100 up act as empty slots. The use rows 2005 and 1007 still show "Blade", so
    // the index that arrives here for them has already lost its thousands.
    if (index >= 100)
        return false;
    Name(out.name, "Blade");
    out.typeByte = index;  // the index picks the object type
    out.level = 50;
    out.e = 2;
    // Weights are in tenths of a pound: 15 is shown as "1.5 lbs".
    out.weight = 15;
    out.icon = 77;
    return true;
}

bool ItemUseName(int, int use, char (&out)[kDelveLineSize])
{
    Name(out, use == 1 ? "Heal" : "Blast");
    return true;
}

bool InventoryEntry(int index, DelveItem& out)
{
    if (index != 43)
        return false;
    Name(out.name, "Arrows");
    // The low six bits hold the type and the top two a further value: 43 | (3 << 6) is 43 + 192 =
    // 235. The bare-index type bytes of KindItem leave those top bits clear for types below 64.
    out.typeByte = 43 | (3 << 6);
    out.e = 1;
    out.level = 50;
    return true;
}

bool Effect(int index, EffectEntry& out)
{
    std::snprintf(out.name, sizeof out.name, "Stun");
    // The index doubles as the effect kind, so a row passes kEffectImmunity and the like as its
    // index.
    out.kind = index;
    std::snprintf(out.codes, sizeof out.codes, "\x01\x02");
    return true;
}

const char* AbilityName(int code) { return code == 1 ? "Guard" : code == 2 ? "Bodyguard" : nullptr; }

bool Concentration(int, ConcentrationEntry& out)
{
    std::snprintf(out.name, sizeof out.name, "Aura");
    out.points = 3;
    return true;
}

// True means the entry was removed, and DescribeSlot then fails without writing text; false lets
// the description go on to Concentration.
bool RemoveOnShift(int index)
{
    if (!g_kFake.shiftHeld)
        return false;
    g_kFake.removed = index;
    return true;
}

bool Recipe(int index, RecipeEntry& out)
{
    g_kFake.lastRecipe = index;
    std::snprintf(out.name, sizeof out.name, "Bronze Dagger");
    out.level = 0;
    out.skill = 120;
    out.colour = 3;
    std::snprintf(out.tradeSkill, sizeof out.tradeSkill, "Weaponcraft");
    return true;
}

bool QuestObject(int quest, int object, char (&name)[64], int& icon)
{
    // Quest 2 returns success with the name "none", which the description must still refuse. Row
    // 23 gets there because 23 is 2 * 11 + 1.
    std::snprintf(name, sizeof name, "%s", quest == 2 ? "none" : "Letter");
    icon = object;
    return true;
}

const char* MacroText(int index) { return index == 1 ? "/say hi" : ""; }

class SlotDescriptionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadLocalizedTexts();
        BuildNameTables();
        // Clears what an earlier test recorded, so the -1 checks on lastRecipe and removed hold in
        // any test order.
        g_kFake = {};
        SlotSources kSources;
        kSources.playerLevel = [] { return 50; };
        kSources.kindItem = KindItem;
        kSources.itemUseName = ItemUseName;
        kSources.inventoryEntry = InventoryEntry;
        kSources.effect = Effect;
        kSources.abilityName = AbilityName;
        kSources.concentration = Concentration;
        kSources.removeConcentrationOnShift = RemoveOnShift;
        kSources.recipe = Recipe;
        kSources.questObject = QuestObject;
        kSources.macroText = MacroText;
        SetSlotSources(kSources);
    }
    // Empty sources keep the fakes from being called by tests that run after this fixture.
    void TearDown() override { SetSlotSources({}); }

    struct Result {
        bool ok;
        int icon;
        int colour;
        std::vector<std::string> lines;
    };
    static Result Describe(int kind, int index, bool lookups = true)
    {
        SlotDescription kText;
        // Starts at -1 so that an icon left unset by DescribeSlot is not taken for a real one.
        int iIcon = -1;
        // Braced initialisers are evaluated from left to right, so DescribeSlot has filled iIcon
        // and kText before they are read for the next members. Moving the call behind them would
        // copy the starting values.
        Result kResult{DescribeSlot(kind, kText, iIcon, index, lookups), iIcon, kText.colour, {}};
        for (int n = 1; n <= 9; ++n)
            kResult.lines.emplace_back(kText.Line(n));
        return kResult;
    }
};

using L = std::vector<std::string>;

TEST_F(SlotDescriptionTest, Kinds)
{
    // Each row lists all nine lines, blanks included, so text on a wrong line fails as well. Quest
    // object indices are quest * 11 + object: 11 is quest 1 object 0, 12 is quest 1 object 1, and
    // 551 is quest 50, past the last accepted one.
    const struct {
        const char* what;
        int kind, index;
        bool ok;
        L lines;
    } kCases[] = {
        {"armour type 31", kDescribeInventory, 31, true,
         {"Blade", "Generic Armor", "Factor: 2", "Absorb: 0%", "Weight: 1.5 lbs", "", "", "", ""}},
        {"weapon type 30", kDescribeInventory, 30, true,
         {"Blade", " Weapon", "Elemental Damage", "Dps: 0.2  Spd: 0.0", "Weight: 1.5 lbs", "", "", "", ""}},
        {"magical item swaps lines 2 and 3", kDescribeMerchantItem, 41, true,
         {"Blade", "Level 50 Item", "Magical Item", "", "Weight: 1.5 lbs", "", "", "", ""}},
        {"shield level line", kDescribeQuestReward, 42, true,
         {"Blade", "Medium Shield", "", "", "Weight: 1.5 lbs", "Level: 50", "", "", ""}},
        {"type 0 count", kDescribeInventoryPage, 0, true, {"Blade", "2 count", "", "", "Weight: 1.5 lbs", "", "", "", ""}},
        {"second use", kDescribeInventory, 2005, false, {"Blast", "(/use2 Blade)", "", "", "", "", "", "", ""}},
        {"first use", kDescribeInventoryAlt, 1007, false, {"Heal", "(/use1 Blade)", "", "", "", "", "", "", ""}},
        {"empty item", kDescribeInventory, 100, false, {"", "", "", "", "", "", "", "", ""}},
        {"list arrows are plural", kDescribeInventoryList, 43, true,
         {"Arrows", "1 Arrows", "Thrust Damage", "Weight: 0.0 lbs", "Damage: Light", "Range: Short",
          "Accuracy: Reduced", "", ""}},
        {"chat tab", kDescribeChatTab, 0, true, {"Chat Tab", "", "", "", "", "", "", "", ""}},
        {"help command", kDescribeCommand, 1011, true, {"Open Help Window", "", "Command", "", "", "", "", "", ""}},
        {"unknown command", kDescribeCommand, 1013, false, {"", "", "", "", "", "", "", "", ""}},
        {"immunity", kDescribeEffect, kEffectImmunity, true, {"Stun (Immunity)", "", "", "", "", "", "", "", ""}},
        {"protection", kDescribeEffect, kEffectProtection, true,
         {"Protected by:", "Guard", "Bodyguard", "", "", "", "", "", ""}},
        {"plain effect", kDescribeEffect, kEffectPlain, true, {"Stun", "", "", "", "", "", "", "", ""}},
        {"concentration", kDescribeConcentration, 3, true, {"Aura", "", "", "", "3 Conc. Pts", "Target: ", "", "", ""}},
        {"quest object 0 fails", kDescribeQuestObject, 11, false, {"", "", "", "", "", "", "", "", ""}},
        {"quest object", kDescribeQuestObject, 12, true,
         {"Letter", "", "Quest object", "", "Click to use", "", "", "", ""}},
        {"quest object named none", kDescribeQuestObject, 23, false, {"", "", "", "", "", "", "", "", ""}},
        {"quest past 49", kDescribeQuestObject, 50 * 11 + 1, false, {"", "", "", "", "", "", "", "", ""}},
        {"macro", kDescribeMacro, 1, true, {"Macro #1", "[/say hi]", "", "", "", "", "", "", ""}},
        {"empty macro", kDescribeMacro, 2, true, {"Macro #2", "", "", "", "", "", "", "", ""}},
        {"nothing", kDescribeNothing, 0, false, {"", "", "", "", "", "", "", "", ""}},
        {"unknown kind", 99, 0, false, {"", "", "", "", "", "", "", "", ""}},
    };
    for (const auto& kCase : kCases) {
        const Result kGot = Describe(kCase.kind, kCase.index);
        // The flag and the text are checked apart because they can disagree: the two use rows
        // return false and still fill two lines.
        EXPECT_EQ(kGot.ok, kCase.ok) << kCase.what;
        EXPECT_EQ(kGot.lines, kCase.lines) << kCase.what;
    }
}

TEST_F(SlotDescriptionTest, CommandIconsAndItemColour)
{
    EXPECT_EQ(Describe(kDescribeCommand, 1000).icon, 1788);
    EXPECT_EQ(Describe(kDescribeCommand, 1022).icon, 3);
    const Result kItem = Describe(kDescribeItemList, 31);
    EXPECT_EQ(kItem.icon, 77);
    // Colour 1 comes from an item of level 50 looked at by a player of level 50.
    EXPECT_EQ(kItem.colour, 1);
    EXPECT_EQ(g_kFake.lastKindItemKind, kDescribeItemList);
}

TEST_F(SlotDescriptionTest, ShiftRemovesConcentrationWithoutText)
{
    g_kFake.shiftHeld = true;
    const Result kGot = Describe(kDescribeConcentration, 4);
    EXPECT_FALSE(kGot.ok);
    EXPECT_EQ(kGot.lines[0], "");
    EXPECT_EQ(g_kFake.removed, 4);
}

TEST_F(SlotDescriptionTest, RecipeIndexAndColour)
{
    // With lookups off the recipe source must not be asked at all, hence lastRecipe still at -1.
    EXPECT_FALSE(Describe(kDescribeRecipe, 300123, false).ok);
    EXPECT_EQ(g_kFake.lastRecipe, -1);
    // The index is 300560. Its offset of 160 within the block of 200 reaches the source as 10,
    // giving 300410, while the 3 * 100000 and the 200 * 2 stay as they are.
    const Result kGot = Describe(kDescribeRecipe, 3 * 100000 + 200 * 2 + 160);
    EXPECT_TRUE(kGot.ok);
    EXPECT_EQ(g_kFake.lastRecipe, 3 * 100000 + 200 * 2 + 10);
    EXPECT_EQ(kGot.colour, 3);
    EXPECT_EQ(kGot.lines, (L{"Bronze Dagger", "", "120 Skill", "Weaponcraft", "", "", "", "", ""}));
}

TEST_F(SlotDescriptionTest, NoSourcesFindNothing)
{
    // Replaces the sources SetUp installed, so every function in the set is empty and these kinds
    // must fail without calling one.
    SetSlotSources({});
    for (int iKind : {2, 3, 4, 6, 7, 10, 11, 13, 14, 21, 22, 151})
        EXPECT_FALSE(Describe(iKind, 1).ok) << iKind;
}

}  // namespace
