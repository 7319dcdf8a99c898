/*
 * Checks which recipes the trade skill window lists for a player's level, the colours it draws
 * them in, and how it reacts to clicks. A test describes groups and items as plain structs, which
 * are serialised into recipe file bytes, parsed back by RecipeFile and handed to a window together
 * with a block of skill records. Clicks go through the hot regions of the last draw and are
 * followed by a redraw, after which the drawn texts and scroll position are read. Drags end up in
 * one shared record that is reset for each window built.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/render/image/ni_pixel_layout.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/windows/crafting/recipe_file.h"
#include "ui/windows/crafting/trade_skill_window.h"

namespace {

// This number ties the two inputs together: it selects the skill's place in the recipe file and is
// stored in the skill records, so both must use the same value.
constexpr int kSkill = 2;
constexpr int kWidth = 240;

// The tests leave out the icon, so each item gets 7, the value the drag test expects back.
struct Item {
    std::string name;
    uint16_t level;
    uint16_t tier;
    uint16_t icon = 7;
};

// The window joins the item name and the group name, so item "short" in group "sword" is looked up
// as "short sword".
struct Group {
    std::string name;
    std::vector<Item> items;
};

// Both writers overwrite bytes in place and never grow the vector, so the caller must have sized
// it to hold the whole value first.
void Put32(std::vector<uint8_t>& kOut, size_t uiAt, uint32_t uiValue) { std::memcpy(&kOut[uiAt], &uiValue, 4); }
void Put16(std::vector<uint8_t>& kOut, size_t uiAt, uint16_t uiValue) { std::memcpy(&kOut[uiAt], &uiValue, 2); }

// A tdl.crf whose realm sections all hold one trade skill (number kSkill,
// "Weaponcraft") with the groups in slots 1, 2, ...
std::vector<uint8_t> RecipeBytes(const std::vector<Group>& kGroups)
{
    // Records refer to texts by index. Index 0 is the empty text, so a zeroed record has no name,
    // and index 1 is the skill's name.
    std::vector<std::string> kTexts = {"", "Weaponcraft"};
    auto Text = [&kTexts](const std::string& kText) {
        kTexts.push_back(kText);
        return static_cast<uint32_t>(kTexts.size() - 1);
    };
    // A zeroed record takes index 0 in both lists, so real items and groups count from 1 and a 0
    // in a slot means no entry.
    std::vector<std::vector<uint8_t>> kItems = {std::vector<uint8_t>(84)};
    std::vector<std::vector<uint8_t>> kGroupRecords = {std::vector<uint8_t>(104)};
    for (const Group& g : kGroups) {
        std::vector<uint8_t> kRecord(104);
        Put32(kRecord, 0, Text(g.name));
        for (size_t i = 0; i < g.items.size(); ++i) {
            std::vector<uint8_t> kItem(84);
            Put32(kItem, 0, Text(g.items[i].name));
            Put16(kItem, 12, g.items[i].icon);
            Put16(kItem, 14, g.items[i].level);
            Put16(kItem, 16, g.items[i].tier);
            kItems.push_back(kItem);
            // Slots are two bytes each after the four-byte name, so a 104-byte record has room for
            // 50 items; a longer group would write past its end.
            Put16(kRecord, 4 + 2 * i, static_cast<uint16_t>(kItems.size() - 1));
        }
        kGroupRecords.push_back(kRecord);
    }
    // All other skills stay zeroed, which the last test relies on when it shows skill 5.
    std::vector<uint8_t> kSkills(RecipeFile::kTradeskillBlockSize);
    // The skill's record starts at 408 * 2 = 816, and the 1 is the text index of "Weaponcraft".
    Put32(kSkills, 408 * kSkill, 1);
    // Slot 0 is left empty, so the first group lands at 816 + 4 + 2 = 822 and its slot equals its
    // record index, 1.
    for (size_t g = 0; g < kGroups.size(); ++g)
        Put16(kSkills, 408 * kSkill + 4 + 2 * (g + 1), static_cast<uint16_t>(g + 1));

    std::vector<uint8_t> kBlock;
    std::vector<uint32_t> kOffsets;
    for (const std::string& t : kTexts) {
        // Offsets count from the start of the text block, including each closing zero: the empty
        // text is at 0, "Weaponcraft" at 1 and the next text at 13.
        kOffsets.push_back(static_cast<uint32_t>(kBlock.size()));
        kBlock.insert(kBlock.end(), t.begin(), t.end());
        kBlock.push_back(0);
    }
    std::vector<uint8_t> kFile(RecipeFile::kHeaderSize);
    Put32(kFile, 0, RecipeFile::kVersion);
    Put32(kFile, 4, static_cast<uint32_t>(kBlock.size()));
    Put32(kFile, 8, static_cast<uint32_t>(kOffsets.size()));
    kFile.insert(kFile.end(), kBlock.begin(), kBlock.end());
    for (uint32_t o : kOffsets) {
        kFile.resize(kFile.size() + 4);
        Put32(kFile, kFile.size() - 4, o);
    }
    // Section positions count from the start of the file, so each is taken just before its section
    // is appended.
    const uint32_t uiItems = static_cast<uint32_t>(kFile.size());
    for (const auto& r : kItems)
        kFile.insert(kFile.end(), r.begin(), r.end());
    const uint32_t uiGroups = static_cast<uint32_t>(kFile.size());
    for (const auto& r : kGroupRecords)
        kFile.insert(kFile.end(), r.begin(), r.end());
    const uint32_t uiSkills = static_cast<uint32_t>(kFile.size());
    kFile.insert(kFile.end(), kSkills.begin(), kSkills.end());
    // The realm entries sit at bytes 16, 36 and 56 and share the same sections. They are filled in
    // last because the positions are known only now; the counts include the empty record 0.
    for (size_t uiRealm = 0; uiRealm < 3; ++uiRealm) {
        const size_t uiAt = 16 + 20 * uiRealm;
        Put32(kFile, uiAt, static_cast<uint32_t>(kItems.size()));
        Put32(kFile, uiAt + 4, static_cast<uint32_t>(kGroupRecords.size()));
        Put32(kFile, uiAt + 8, uiItems);
        Put32(kFile, uiAt + 12, uiGroups);
        Put32(kFile, uiAt + 16, uiSkills);
    }
    return kFile;
}

// The service's 20 skill records with the one skill at the level.
std::vector<uint8_t> SkillRecords(int iLevel)
{
    std::vector<uint8_t> kRecords(TradeSkillWindow::kSkillRecords * TradeSkillWindow::kSkillRecordSize);
    // The name is copied without its terminator; the zeroed buffer supplies it.
    std::memcpy(kRecords.data(), "Weaponcraft", 11);
    Put32(kRecords, 68, static_cast<uint32_t>(iLevel));
    Put32(kRecords, 84, kSkill);
    return kRecords;
}

// The -1 values mean that no drag has begun since the last reset.
struct Drag {
    int icon = -1;
    int kind = -1;
    int id = -1;
    int cancels = 0;
    bool active = false;
};
Drag gDrag;

TradeSkillWindow::DragHooks TestDrag()
{
    TradeSkillWindow::DragHooks kHooks;
    // Beginning a drag does not set the active flag, so a test that needs a running drag sets it
    // itself.
    kHooks.begin = [](int32_t iIcon, int32_t iKind, int32_t iId, int32_t, int32_t, int32_t) {
        gDrag.icon = iIcon;
        gDrag.kind = iKind;
        gDrag.id = iId;
    };
    kHooks.active = [] { return gDrag.active; };
    kHooks.cancel = [] { ++gDrag.cancels; };
    return kHooks;
}

class TradeSkillWindowTest : public ::testing::Test {
protected:
    void Build(const std::vector<Group>& kGroups, int iLevel)
    {
        const std::vector<uint8_t> kBytes = RecipeBytes(kGroups);
        ASSERT_EQ(recipes.Parse(kBytes.data(), kBytes.size(), 1), RecipeFile::LoadResult::kLoaded);
        gDrag = Drag{};
        window = std::make_unique<TradeSkillWindow>(new UIImageElement(NiPixelLayout::LAYOUT_RGB, kWidth, 440),
                                                    recipes, nullptr, nullptr, TradeSkillWindow::Layout{}, TestDrag());
        // An origin away from zero makes a click miss if the window origin is left out of its
        // position.
        window->SetOrigin(50, 60);
        const std::vector<uint8_t> kRecords = SkillRecords(iLevel);
        window->SetSkillList(kRecords.data());
        window->ShowSkill(kSkill);
        window->Draw();
    }

    // Null means the last draw made no such cell, which is how a test sees that a group has no
    // toggle.
    const HotRegion* Region(int32_t iType, int32_t iId) const
    {
        for (const HotRegion& r : window->GetRegions())
            if (r.cellType == iType && r.cellId == iId)
                return &r;
        return nullptr;
    }

    // Aims at the middle of the region. Regions are relative to the window, so the origin is
    // added, and the redraw makes the click's effect visible to the next check.
    void Click(int32_t iType, int32_t iId)
    {
        const HotRegion* pkRegion = Region(iType, iId);
        ASSERT_NE(pkRegion, nullptr) << iType << " " << iId;
        window->OnClick(window->originX + (pkRegion->x0 + pkRegion->x1) / 2,
                        window->originY + (pkRegion->y0 + pkRegion->y1) / 2, layer, nullptr);
        window->Draw();
    }

    // The colour of the drawn text, -1 when it was not drawn.
    int Colour(const std::string& kText) const
    {
        for (const TradeSkillWindow::DrawnText& t : window->GetDrawnTexts())
            if (t.text == kText)
                return t.colour;
        return -1;
    }

    RecipeFile recipes;
    std::unique_ptr<TradeSkillWindow> window;
    UILayer layer;
};

}  // namespace

TEST(TradeSkillDifficulty, ColoursFollowTheRecipeLevelAgainstThePlayers)
{
    struct Case {
        int recipe;
        int colour;
    };
    // The cases sit on both sides of each colour change for a player at 200: 50 or more above
    // gives 0, 20 to 49 above 1, 1 to 19 above 5, equal to 10 below 2, 11 to 30 below 3, 31 to 49
    // below 4, and lower 6.
    const Case kCases[] = {{250, 0}, {249, 1}, {220, 1}, {219, 5}, {201, 5}, {200, 2}, {190, 2},
                           {189, 3}, {170, 3}, {169, 4}, {151, 4}, {150, 6}, {0, 6}};
    for (const Case& c : kCases)
        EXPECT_EQ(TradeSkillWindow::DifficultyColour(c.recipe, 200), c.colour) << c.recipe;
}

TEST_F(TradeSkillWindowTest, APlayerAtLevel150SeesRecipesUpTo199OfTiersZeroAndOne)
{
    Build({{"sword",
            {{"short", 1, 0}, {"broad", 160, 1}, {"long", 199, 1}, {"great", 200, 1}, {"rune", 120, 2}}}},
          150);
    EXPECT_EQ(window->GetTitle(), "Weaponcraft (150)");
    EXPECT_EQ(Colour("sword"), 0);
    EXPECT_EQ(Colour("short sword"), -1) << "a closed group lists no recipes";
    Click(TradeSkillWindow::kCellGroupToggle, 1);
    EXPECT_TRUE(window->IsGroupOpen(1));
    EXPECT_EQ(Colour("short sword"), 6);
    EXPECT_EQ(Colour("broad sword"), 5);
    EXPECT_EQ(Colour("long sword"), 1) << "49 above the player";
    EXPECT_EQ(Colour("great sword"), -1) << "50 above the player is not listed";
    EXPECT_EQ(Colour("rune sword"), -1) << "tier 2 needs level 200";
    EXPECT_EQ(Colour("199"), 1) << "the level column in the recipe's colour";
    // One group row plus the three listed recipes.
    EXPECT_EQ(window->GetRowsDrawn(), 4);

    // Items count from 0 within their group, so index 2 is "long".
    const int32_t iLong = TradeSkillWindow::RecipeCellId(kSkill, 1, 2);
    ASSERT_NE(Region(TradeSkillWindow::kCellRecipeName, iLong), nullptr);
    Click(TradeSkillWindow::kCellRecipeIcon, iLong);
    EXPECT_EQ(gDrag.kind, TradeSkillWindow::kRecipeDragKind);
    EXPECT_EQ(gDrag.id, 200000 + 200 + 2);
    EXPECT_EQ(gDrag.icon, 7);

    gDrag = Drag{};
    gDrag.active = true;
    Click(TradeSkillWindow::kCellGroupToggle, 1);
    EXPECT_EQ(gDrag.cancels, 1);
    EXPECT_TRUE(window->IsGroupOpen(1)) << "a click during a drag only cancels it";
}

TEST_F(TradeSkillWindowTest, AGroupWithoutListedRecipesHasNoToggle)
{
    // At level 10, "battle" is 80 above the player and not listed, so "axes" keeps its title in
    // colour 6 but cannot be opened.
    Build({{"axes", {{"battle", 90, 0}}}, {"maces", {{"iron", 5, 0}}}}, 10);
    EXPECT_EQ(Region(TradeSkillWindow::kCellGroupToggle, 1), nullptr);
    EXPECT_EQ(Colour("axes"), 6);
    EXPECT_NE(Region(TradeSkillWindow::kCellGroupToggle, 2), nullptr);
    EXPECT_EQ(Colour("maces"), 0);
}

TEST_F(TradeSkillWindowTest, ALevelChangeRetitlesAndRelists)
{
    Build({{"sword", {{"short", 1, 0}, {"long", 60, 0}}}}, 10);
    Click(TradeSkillWindow::kCellGroupToggle, 1);
    EXPECT_EQ(Colour("long sword"), -1);
    const std::vector<uint8_t> kRecords = SkillRecords(20);
    // The group is not clicked again, so it must stay open through the new skill list. Level 60
    // was 50 above the player and hidden; now it is 40 above and gets colour 1.
    window->SetSkillList(kRecords.data());
    window->Draw();
    EXPECT_EQ(window->GetTitle(), "Weaponcraft (20)");
    EXPECT_EQ(Colour("long sword"), 1);
}

TEST_F(TradeSkillWindowTest, ScrollingAndOpeningKeepTheListInView)
{
    std::vector<Group> kGroups;
    for (int g = 0; g < 30; ++g)
        kGroups.push_back({"group" + std::to_string(g + 1), {{"a", 1, 0}, {"b", 2, 0}, {"c", 3, 0}}});
    Build(kGroups, 50);
    EXPECT_EQ(window->GetRowsDrawn(), TradeSkillWindow::kMaxRows);
    Click(TradeSkillWindow::kCellArrow, TradeSkillWindow::kArrowDown);
    EXPECT_EQ(window->GetFirstRow(), 21);
    Click(TradeSkillWindow::kCellArrow, TradeSkillWindow::kArrowUp);
    EXPECT_EQ(window->GetFirstRow(), 0) << "up from row 21 stops at row 0";

    // Group 19 is the 19th row: its three recipes would end below row 20.
    Click(TradeSkillWindow::kCellGroupToggle, 19);
    // The group has row index 18 and its last recipe 18 + 3 = 21; subtracting 20 puts the first
    // row at 1.
    EXPECT_EQ(window->GetFirstRow(), 18 + 3 - 20);
    EXPECT_EQ(Colour("c group19"), 4);
    // Opening group 2 in view moves nothing.
    Click(TradeSkillWindow::kCellGroupToggle, 2);
    EXPECT_EQ(window->GetFirstRow(), 1);
    // Closing changes no scroll position.
    Click(TradeSkillWindow::kCellGroupToggle, 2);
    EXPECT_EQ(window->GetFirstRow(), 1);
}

TEST_F(TradeSkillWindowTest, ShowingASkillClosesItsGroupsAndScrollsToTheTop)
{
    Build({{"sword", {{"short", 1, 0}}}}, 10);
    Click(TradeSkillWindow::kCellGroupToggle, 1);
    // Showing the skill already on display still closes its groups.
    window->ShowSkill(kSkill);
    window->Draw();
    EXPECT_FALSE(window->IsGroupOpen(1));
    EXPECT_EQ(window->GetFirstRow(), 0);
    window->ShowSkill(5);
    window->Draw();
    EXPECT_EQ(window->GetTitle(), " (0)") << "a skill the file does not hold has no name";
    EXPECT_EQ(window->GetRowsDrawn(), 0);
}
