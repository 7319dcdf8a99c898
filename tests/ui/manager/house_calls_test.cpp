/*
 * Exercises the house calls twice: once with no interface manager, where they must give neutral
 * results, and then through the manager of the demo fixture. The later tests follow one path: hand
 * a record or a page of choices to a call, fetch the window by its index, act on it as a player
 * would, and read the result back through the matching getter. Pages of choices have to be added
 * before options are set or rows are stepped, because the options name choices by number while the
 * purchase words name them by position in the added list.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/framework/data/chat_line_buffer.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/calls/ifm_house_context.h"
#include "ui/manager/calls/ifm_store.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/housing/garden_placement_window.h"
#include "ui/windows/housing/house_external_options_window.h"
#include "ui/windows/housing/house_internal_options_window.h"
#include "ui/windows/housing/house_permissions_window.h"
#include "ui/windows/housing/house_record_table.h"
#include "ui/windows/housing/house_window_calls.h"

namespace {

// Fills the words of a choices array that carry no change, so it also marks where the reported
// changes end.
constexpr std::uint16_t kNoChange = 0xFFFF;
// The exterior window's row that takes the choices with key 59.
constexpr int kRoofRow = 0;
constexpr int kTentColourRow = HouseExternalOptionsWindow::kTentColourGroup;

// Builds one entry of a choices page. The key picks the row the choice joins, and the number is
// what the options records use to name it.
HouseOptionChoice Choice(const char* name, int key, int number, int cost = 0) {
    HouseOptionChoice choice;
    std::strncpy(choice.name, name, sizeof choice.name);
    choice.key = key;
    choice.number = number;
    choice.cost = cost;
    return choice;
}

class HouseCallsTest : public DemoInterfaceTest {
protected:
    HouseExternalOptionsWindow& Exterior() {
        auto* window = dynamic_cast<HouseExternalOptionsWindow*>(manager->GetWindowByIndex(kWindowHousingExtOptions));
        EXPECT_NE(window, nullptr);
        return *window;
    }
    HouseInternalOptionsWindow& Interior() {
        auto* window = dynamic_cast<HouseInternalOptionsWindow*>(manager->GetWindowByIndex(kWindowHousingIntOptions));
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // Copies the "system" chat buffer, oldest held line first, so that a test can compare the
    // lines before and after a call. A missing buffer or one with nothing to read gives an empty
    // list. ReadFrom has already filled the first line, which is why the loop stores before it
    // reads on.
    std::vector<std::string> SystemLines() {
        std::vector<std::string> lines;
        ChatLineBuffer* buffer = manager->GetDataStore()->FindChatBuffer("system");
        ChatBufferLine line;
        if (buffer == nullptr || !buffer->ReadFrom(buffer->FirstSequence(), line)) return lines;
        do lines.push_back(line.text);
        while (buffer->ReadNext(line));
        return lines;
    }
};

}  // namespace

TEST(HouseCallsWithoutInterface, GiveNeutralResultsAndLeaveOutputsAlone) {
    ASSERT_EQ(InterfaceManager::Current(), nullptr);
    IFM_SetCurrentHouse(12);
    EXPECT_EQ(IFM_GetCurrentHouse(), 0);
    IFM_OpenRotateObject(3, 45, 7);
    // The outputs start at -1 so that the zeros below prove the call wrote them, even though it
    // reports failure.
    int choice = -1, value = -1, flag = -1;
    EXPECT_EQ(IFM_GetRotateObject(choice, value, flag), 0);
    EXPECT_EQ(choice, 0);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(flag, 0);
    IFM_SetHouseLocked(true);
    EXPECT_FALSE(IFM_IsHouseLocked());
    std::uint16_t words[3] = {7, 7, 7};
    IFM_GetHouseExternalChoices(3, words);
    EXPECT_EQ(words[0], 7) << "no interface writes nothing";
    EXPECT_EQ(IFM_GetHousePermissionRow(), 0);
    int orientation = 5, slot = 5, point = 5;
    IFM_GetGardenPlacement(orientation, slot, point);
    // 5 + 5 + 5 = 15, so the three outputs keep their values here, unlike those of the rotate
    // call, which are zeroed.
    EXPECT_EQ(orientation + slot + point, 15);
}

TEST_F(HouseCallsTest, TheHouseContextKeepsTheHouseTheRotationAndTheLock) {
    IFM_SetCurrentHouse(31);
    EXPECT_EQ(IFM_GetCurrentHouse(), 31);

    IFM_OpenRotateObject(3, 45, 7);
    EXPECT_TRUE(IFM_IsWindowShown(34)) << "the rotate window opens";
    int choice = 0, value = 0, flag = 0;
    EXPECT_EQ(IFM_GetRotateObject(choice, value, flag), 1);
    EXPECT_EQ(choice, 3);
    EXPECT_EQ(value, 45);
    // The third value went in as 7 and comes back as 1, so it is kept as a yes or no and not as a
    // number.
    EXPECT_EQ(flag, 1);

    // The buffer may already hold lines from the start of the interface, so the new ones are
    // counted from here.
    const size_t before = SystemLines().size();
    IFM_SetHouseLocked(true);
    IFM_SetHouseLocked(true);
    IFM_SetHouseLocked(false);
    const std::vector<std::string> lines = SystemLines();
    ASSERT_EQ(lines.size(), before + 2) << "the stored value again adds no line";
    EXPECT_EQ(lines[before], "House interior is now locked.");
    EXPECT_EQ(lines[before + 1], "House interior is no longer locked.");
    EXPECT_FALSE(IFM_IsHouseLocked());
}

TEST_F(HouseCallsTest, ExteriorChoicesJoinTheirRowsAndThePurchaseNamesTheChangesInKeyOrder) {
    // Entries not filled below stay zeroed. Entry 7 is such a gap between "Carpet" and "Oak".
    HouseOptionChoice page[kHouseChoicesPerPage] = {};
    page[0] = Choice("Thatch", 59, 0, 100);
    page[1] = Choice("Slate", 59, 1, 200);
    page[2] = Choice("Tile", 59, 2, 300);
    page[3] = Choice("Red", 56, 4);
    page[4] = Choice("Red", 56, 5);
    page[5] = Choice("Blue", 56, 6);
    page[6] = Choice("Carpet", 52, 1) /* an interior option */;
    page[8] = Choice("Oak", 61, 0);
    IFM_AddHouseExternalChoices(page, 1);
    HouseExternalOptionsWindow& window = Exterior();
    EXPECT_EQ(window.GetChoiceCount(kRoofRow), 3);
    // A list index is 30 x page + position: "Tile" at position 2 of page 1 gives 30 + 2 = 32.
    EXPECT_EQ(window.GetChoice(kRoofRow, 2).listIndex, 32) << "page 1 counts on from 30";
    EXPECT_EQ(window.GetChoiceCount(kTentColourRow), 2) << "a second \"Red\" replaces the first";
    EXPECT_EQ(window.GetChoice(kTentColourRow, 0).number, 5);

    HouseExteriorOptions bought;
    // The options hold choice numbers, not list indices: roof 1 is "Slate" and tent colour 6 is
    // "Blue".
    bought.roof = 1;
    bought.tentColour = 6;
    bought.guildBanner = true;
    bought.exteriorFlag = 1;
    IFM_SetHouseExternalOptions(bought);
    HouseExteriorOptions shown;
    IFM_GetHouseExternalOptions(shown);
    EXPECT_EQ(shown.roof, 1);
    EXPECT_EQ(shown.tentColour, 6);
    EXPECT_TRUE(window.GetExteriorFlag());

    std::uint16_t words[12];
    IFM_GetHouseExternalChoices(12, words);
    for (std::uint16_t word : words) EXPECT_EQ(word, kNoChange) << "nothing changed yet";
    // The roof moves on from "Slate" to "Tile", list index 30 + 2 = 32. The tent colour moves back
    // from "Blue" to the second "Red", list index 30 + 4 = 34. The roof is stepped first on
    // purpose, as the words must follow the keys and not the order of the steps.
    window.StepGroup(kRoofRow, true);
    window.StepGroup(kTentColourRow, false);
    IFM_GetHouseExternalChoices(12, words);
    EXPECT_EQ(words[0], 34) << "the tent colour (key 56) before the roof (key 59)";
    EXPECT_EQ(words[1], 32);
    EXPECT_EQ(words[2], kNoChange);

    std::uint16_t one[2] = {0, 0};
    IFM_GetHouseExternalChoices(1, one);
    EXPECT_EQ(one[0], 34);
    EXPECT_EQ(one[1], 0) << "nothing is written past the count";

    IFM_ResetHouseExternalOptions();
    EXPECT_EQ(window.GetChoiceCount(kRoofRow), 0);
}

TEST_F(HouseCallsTest, InteriorOptionsSetTheFloorsAndTheTabs) {
    HouseOptionChoice page[kHouseChoicesPerPage] = {};
    page[0] = Choice("Plain", 52, 0);
    page[1] = Choice("Red carpet", 52, 4);
    page[2] = Choice("Green carpet", 69, 2);
    page[3] = Choice("No shields", 67, 0);
    page[4] = Choice("Shields", 67, 1);
    page[5] = Choice("Roof", 59, 1) /* an exterior option */;
    // This is page 0, so a choice's list index equals its position in the page.
    IFM_AddHouseInternalChoices(page, 0);
    HouseInternalOptionsWindow& window = Interior();

    // Pairs a floor model with the upper floor tabs it opens. The model is not a count of floors:
    // 6 opens the second floor alone, while 4 opens the second and the third.
    struct FloorCase {
        int model;
        bool secondFloor;
        bool thirdFloor;
    };
    for (const FloorCase& c : {FloorCase{6, true, false}, FloorCase{4, true, true}, FloorCase{0, false, false},
                               FloorCase{1, false, false}}) {
        HouseInteriorOptions options;
        options.floorCount = c.model;
        options.carpets[0] = 4;
        options.shields = true;
        IFM_SetHouseInternalOptions(options);
        EXPECT_EQ(window.IsTabEnabled(1), c.secondFloor) << c.model;
        EXPECT_EQ(window.IsTabEnabled(2), c.thirdFloor) << c.model;
    }
    HouseInteriorOptions shown;
    IFM_GetHouseInternalOptions(shown);
    EXPECT_EQ(shown.carpets[0], 4);
    EXPECT_TRUE(shown.shields);
    // Carpet number 4 is found by its number, not by its place in the row, where it stands second.
    EXPECT_STREQ(window.GetTabChoiceName(0), "Red carpet");

    std::uint16_t words[6];
    IFM_GetHouseInternalChoices(6, words);
    EXPECT_EQ(words[0], kNoChange);
    // Both rows hold two choices, so a step lands on the other one: "Red carpet" goes to "Plain",
    // list index 0, and "Shields" goes to "No shields", list index 3. The reported order is not
    // ascending by key here, as it was for the exterior.
    window.StepTab(0, true);
    window.StepTab(5, true);
    IFM_GetHouseInternalChoices(6, words);
    EXPECT_EQ(words[0], 3) << "the shields (key 67) before the first floor's carpet (key 52)";
    EXPECT_EQ(words[1], 0);
    EXPECT_EQ(words[2], kNoChange);
}

TEST_F(HouseCallsTest, PermissionRowsCountFromOneAndTheGardenTakesItsEntries) {
    auto* permissions =
        dynamic_cast<HousePermissionsWindow*>(manager->GetWindowByIndex(kWindowHousingLevelPermissions));
    ASSERT_NE(permissions, nullptr);
    // The first value is the right to enter and the last the right to banish. Setting both ends
    // shows that the whole row is carried over in order.
    const std::int32_t values[kHousePermissionRowValues] = {1, 0, 0, 0, 0, 0, 0, 0, 1};
    IFM_SetHousePermissionRow(2, values);
    EXPECT_EQ(permissions->GetLevel(1).rights[HousePermissionsWindow::kEnterHouse], 1);
    EXPECT_EQ(permissions->GetLevel(1).rights[HousePermissionsWindow::kBanish], 1);
    // Rows 0 and 10 are dropped and not clamped to the nearest row: level 0 still lacks the right
    // to enter that these values would give it.
    IFM_SetHousePermissionRow(0, values);
    IFM_SetHousePermissionRow(10, values);
    EXPECT_EQ(permissions->GetLevel(0).rights[HousePermissionsWindow::kEnterHouse], 0) << "rows outside 1-9";
    // The getter counts from one as well, which leaves 0 as its answer without an interface.
    EXPECT_EQ(IFM_GetHousePermissionRow(), permissions->GetSavingLevel() + 1);

    auto* garden = dynamic_cast<GardenPlacementWindow*>(manager->GetWindowByIndex(kWindowHousingGarden));
    ASSERT_NE(garden, nullptr);
    // Entry 3 alone gets an item. The others keep item 0, which must read as no entry.
    GardenEntry entries[kHouseGardenItems] = {};
    entries[3].item = 500;
    entries[3].point = 7;
    entries[3].values[0] = 1;
    entries[3].values[1] = 1;
    IFM_SetGardenItems(entries);
    // Counts the grid cells held by an entry other than 3. A cell with -1 is free, and each
    // comparison adds 0 or 1.
    int others = 0;
    for (int row = 0; row < GardenPlacementWindow::kGridSize; ++row)
        for (int column = 0; column < GardenPlacementWindow::kGridSize; ++column)
            others += garden->CellAt(row, column).entry != -1 && garden->CellAt(row, column).entry != 3;
    EXPECT_EQ(others, 0) << "entries without an item are free";
    int orientation = -5, slot = -5, point = -5;
    IFM_GetGardenPlacement(orientation, slot, point);
    EXPECT_EQ(slot, garden->GetGardenPlacement().itemSlot);
    EXPECT_EQ(point, garden->GetGardenPlacement().point);
}
