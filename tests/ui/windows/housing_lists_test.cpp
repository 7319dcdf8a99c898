/*
 * Sends housing lists through the IFM_ calls and checks what the housing windows make of them.
 * Each test gets a real interface manager with the housing hooks installed, sends a list and reads
 * the window back. The two options tests also step a few choices and read the words that name the
 * purchase. Those words come through CurrentHouseWindowLinks(), shared state that outlives a test,
 * so the fixture empties it afterwards.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "tests/ui/manager/support/manager_fixture.h"
#include "tests/ui/manager/support/recorded_calls.h"
#include "ui/manager/calls/ifm_housing.h"
#include "ui/manager/calls/ifm_window_values.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/housing/house_commands.h"
#include "ui/windows/housing/house_external_options_window.h"
#include "ui/windows/housing/house_internal_options_window.h"
#include "ui/windows/housing/house_panel_actions.h"
#include "ui/windows/housing/house_permissions_list_window.h"
#include "ui/windows/housing/housing_setup.h"
#include "ui/windows/window_registry.h"

namespace {

// Copies at most one byte less than the buffer and does not write the last byte, so the entry must
// start zeroed for a long name to end in a null.
void Entry(HouseListEntry& entry, int value, const char* name) {
    entry.first = value;
    std::strncpy(entry.name, name, sizeof entry.name - 1);
}

class HousingLists : public DemoInstallationTest {
protected:
    void SetUp() override {
        DemoInstallationTest::SetUp();
        RegisterGameWindows();
        manager_ = std::make_unique<InterfaceManager>(InterfaceCreateParams{});
        InstallHousingHooks();
    }
    // The calls and links are reached through free functions and would outlive the manager, so
    // both are emptied before it is destroyed; otherwise the next test would start with this one's
    // hooks.
    void TearDown() override {
        SetHouseWindowCalls(HouseWindowCalls{});
        CurrentHouseWindowLinks() = HouseWindowLinks{};
        manager_.reset();
    }
    // Yields null when the index holds no window or one of another type, so a test asserts on it
    // before use.
    HouseInternalOptionsWindow* Window() const {
        return dynamic_cast<HouseInternalOptionsWindow*>(manager_->GetWindowByIndex(kWindowHousingIntOptions));
    }
    std::unique_ptr<InterfaceManager> manager_;
};

}  // namespace

TEST_F(HousingLists, TheServicesListsFillTheOptionsWindowAndItsPurchaseNamesThem) {
    ASSERT_NE(Window(), nullptr);
    HouseWindowLists lists;
    lists.value = 3;  // a three-floor model
    // One value per tab, matched against the entries' first numbers and not their positions: tab 0
    // holds 4, "Red carpet", and tab 2 holds 9, "Blue carpet". Tabs 4 and 5 are looked up in the
    // second list, where 1 is "Guild colours" and 0 is "None".
    const int bought[6] = {4, 0, 9, 0, 1, 0};
    for (int i = 0; i < 6; ++i) lists.values[i] = bought[i];
    lists.firstCount = 3;
    Entry(lists.first[0], 0, "No carpet");
    Entry(lists.first[1], 4, "Red carpet");
    Entry(lists.first[2], 9, "Blue carpet");
    lists.secondCount = 2;
    Entry(lists.second[0], 0, "None");
    Entry(lists.second[1], 1, "Guild colours");
    IFM_SetHouseLists(lists);

    HouseInternalOptionsWindow& window = *Window();
    EXPECT_TRUE(window.IsTabEnabled(2));
    EXPECT_FALSE(window.IsTabEnabled(3));
    EXPECT_STREQ(window.GetTabChoiceName(0), "Red carpet");
    EXPECT_STREQ(window.GetTabChoiceName(2), "Blue carpet");
    EXPECT_STREQ(window.GetTabChoiceName(4), "Guild colours");
    EXPECT_STREQ(window.GetTabChoiceName(5), "None");

    // Tab 0 moves from entry 1 to entry 2 of the first list. Tab 5 moves from entry 0 to entry 1
    // of the second, which is sent as 3 + 1 = 4 because the first list has three entries. An
    // unused word reads 0xFFFF.
    window.StepTab(0, true);
    window.StepTab(5, true);
    std::uint16_t words[kHouseAppearanceWords] = {};
    ASSERT_NE(CurrentHouseWindowLinks().interiorValues, nullptr);
    ASSERT_TRUE(CurrentHouseWindowLinks().interiorValues(words));
    EXPECT_EQ(words[0], 4) << "the shields come before the carpets; the second list counts on after the first";
    EXPECT_EQ(words[1], 2) << "the blue carpet is the first list's third entry";
    EXPECT_EQ(words[2], 0xFFFF);
}

TEST_F(HousingLists, TheAppearanceFillsTheExternalOptionsWindowAndItsPurchaseNamesTheChanges) {
    auto* window = dynamic_cast<HouseExternalOptionsWindow*>(manager_->GetWindowByIndex(kWindowHousingExtOptions));
    ASSERT_NE(window, nullptr);
    HouseAppearanceLists lists;
    // Pairs of a key and a number. Key 1 fills group 0 and key 19 the tent colours, while a
    // purchase names a choice by its position in this whole array, counted from 0.
    const HouseAppearanceEntry choices[] = {{1, 0}, {1, 1}, {1, 2}, {19, 6}, {19, 9}, {34, 1}};
    for (const HouseAppearanceEntry& choice : choices) lists.choices[lists.choiceCount++] = choice;
    lists.current[lists.currentCount++] = {1, 1};
    lists.current[lists.currentCount++] = {19, 9};
    IFM_SetHouseAppearance(lists);

    EXPECT_EQ(RecordedInterfaceHousingCalls().appearanceCalls, 1);
    EXPECT_EQ(window->GetChoiceCount(0), 3) << "the roof's three choices";
    EXPECT_EQ(window->GetChoiceCount(HouseExternalOptionsWindow::kTentColourGroup), 2);
    EXPECT_EQ(window->GetConfirmedNumber(0), 1);
    EXPECT_STREQ(window->GroupValueText(HouseExternalOptionsWindow::kTentColourGroup), "9");

    std::uint16_t words[kHouseAppearanceWords] = {};
    ASSERT_NE(CurrentHouseWindowLinks().exteriorValues, nullptr);
    ASSERT_TRUE(CurrentHouseWindowLinks().exteriorValues(words));
    EXPECT_EQ(words[0], 0xFFFF) << "nothing changed yet";

    // The roof steps forward from 1 to 2, position 2 in the array. The tent colour steps back from
    // 9 to 6, position 3.
    window->StepGroup(0, true);
    window->StepGroup(HouseExternalOptionsWindow::kTentColourGroup, false);
    ASSERT_TRUE(CurrentHouseWindowLinks().exteriorValues(words));
    EXPECT_EQ(words[0], 3) << "the tent colour's key comes first; the first tent colour is the fourth choice";
    EXPECT_EQ(words[1], 2) << "the third roof is the service's third choice";
    EXPECT_EQ(words[2], 0xFFFF);

    IFM_SetHouseAppearance(HouseAppearanceLists{});
    EXPECT_EQ(window->GetChoiceCount(0), 0) << "a new appearance replaces the old choices";
}

TEST_F(HousingLists, TheServicesFriendListFillsTheFriendPermissionsList) {
    auto* window =
        dynamic_cast<HousePermissionsListWindow*>(manager_->GetWindowByIndex(kWindowHousingPermissionsList));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetEntryCount(), 54) << "the empty list before the service's first";
    IFM_ClearWindowList(kFriendListWindowKind);
    EXPECT_EQ(window->GetEntryCount(), 0);
    // Entries as the service numbers them (a gap stays empty); the two values
    // are the subject type and the level; a name is cut to 23 characters.
    const struct {
        int index;
        int type;
        int level;
        const char* name;
    } kEntries[] = {{0, 1, 7, "Rowan"}, {2, 2, 3, "The Millers of the Long Vale"}, {59, 5, 1, "Everyone"}};
    for (const auto& e : kEntries) {
        WindowListEntry entry;
        entry.values[0] = e.type;
        entry.values[1] = e.level;
        std::snprintf(entry.text, sizeof entry.text, "%s", e.name);
        IFM_SetWindowListEntry(kFriendListWindowKind, e.index, entry);
    }
    // The count is the highest index sent plus one, 59 + 1, although just three entries arrived.
    EXPECT_EQ(window->GetEntryCount(), 60);
    EXPECT_STREQ(window->GetEntry(0).name, "Rowan");
    EXPECT_EQ(window->GetEntry(0).type, 1);
    EXPECT_EQ(window->GetEntry(0).level, 7);
    EXPECT_EQ(window->GetPendingLevel(0), 7);
    EXPECT_EQ(window->GetEntry(1).type, 0) << "an entry the service did not send";
    EXPECT_STREQ(window->GetEntry(2).name, "The Millers of the Long");
    EXPECT_EQ(window->GetEntry(59).level, 1);
    // Both start at 0 so that the -1 below proves the link wrote its answer.
    int entry = 0, level = 0;
    CurrentHouseWindowLinks().friendChoice(entry, level);
    EXPECT_EQ(entry, -1) << "nothing changed by the owner";

    // Kind 32's list is another window's: the friend list keeps its entries.
    IFM_ClearWindowList(32);
    EXPECT_EQ(window->GetEntryCount(), 60);
    IFM_ClearWindowList(kFriendListWindowKind);
    EXPECT_EQ(window->GetEntryCount(), 0);
    EXPECT_EQ(window->GetEntry(0).type, 0);
}
