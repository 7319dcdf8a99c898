/*
 * Checks what each house command sends and which windows it opens or closes. HandleHouseCommand
 * takes its input from the window links and sends through the message hooks; both are replaced
 * here by functions that answer from globals and record each message as a line of text. Some tests
 * also make a real interface, because their commands work on its permissions or garden window.
 * Making one can change the links, so these tests save them beforehand and put them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/game_interface.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/housing/current_house.h"
#include "ui/windows/housing/garden_placement_window.h"
#include "ui/windows/housing/house_commands.h"
#include "ui/windows/housing/house_permissions_window.h"

namespace {

// Every message the commands sent, as text.
std::vector<std::string> gSent;
// Window kinds in the order of the calls, negative for hiding: -29 means that window 29 was
// closed.
std::vector<int> gShown;
// The answer given for window 32. Showing or hiding a window does not change it, so a test sets it
// by hand.
bool gPermissionsShown = false;
bool gLocked = false;
// Group, index and mode, in that order. SetUp does not clear them, so a test that rotates sets all
// three.
int gRotation[3] = {};

// Joins the name and values with blanks: "target" with 31 and 0 gives "target 31 0".
std::string Text(const char* name, std::initializer_list<int> values) {
    std::string s = name;
    for (int v : values) s.append(" ").append(std::to_string(v));
    return s;
}

HouseMessageHooks RecordingHouseHooks() {
    HouseMessageHooks h;
    h.sendTarget = [](int id, int value) { gSent.push_back(Text("target", {id, value})); };
    // A fixed target, so its 77 can be recognised in the garden placement message.
    h.lastTarget = [] { return 77; };
    h.clearTarget = [] { gSent.push_back("clear target"); };
    // Records just words 0 and 9, the two that the exteriorValues link fills in.
    h.sendAppearance = [](const std::uint16_t (&v)[kHouseAppearanceWords]) {
        gSent.push_back(Text("appearance", {v[0], v[9]}));
    };
    h.requestFriendList = [](int house) { gSent.push_back(Text("friends", {house})); };
    h.requestPermissions = [](int house) { gSent.push_back(Text("permissions", {house})); };
    h.sendFriendLevel = [](int house, int entry, int level) { gSent.push_back(Text("friend level", {house, entry, level})); };
    // Bytes 0, 12 and 15 stand for the whole record in the text.
    h.sendPermissions = [](const std::uint8_t (&r)[kPermissionRecordSize], int house, int level) {
        gSent.push_back(Text("save", {house, level, r[0], r[12], r[15]}));
    };
    h.sendGardenPlacement = [](int slot, int target, int point, int orientation) {
        gSent.push_back(Text("place", {slot, target, point, orientation}));
    };
    h.sendGardenRemoval = [](int entry, int house) { gSent.push_back(Text("remove", {entry, house})); };
    h.sendRotation = [](int index, int group, int step, int form) {
        gSent.push_back(Text("rotate", {index, group, step, form}));
    };
    // The "&" keeps a text command apart from the messages recorded by name.
    h.sendTextCommand = [](const char* text) { gSent.push_back(std::string("&") + text); };
    h.systemLine = [](const char* text) { gSent.push_back(std::string("line ") + text); };
    return h;
}

class HouseCommands : public ::testing::Test {
protected:
    // The hooks, links and current house outlive a test, so they are set anew here, and the
    // recorded lines are emptied.
    void SetUp() override {
        gSent.clear();
        gShown.clear();
        gPermissionsShown = false;
        gLocked = false;
        SetHouseMessageHooks(RecordingHouseHooks());
        HouseWindowLinks links;
        links.windowHouse = [] { return 31; };
        links.rotationTarget = [](int& group, int& index, int& mode) {
            group = gRotation[0];
            index = gRotation[1];
            mode = gRotation[2];
            return mode;
        };
        links.interiorLocked = [] { return gLocked; };
        links.setInteriorLocked = [](bool locked) { gLocked = locked; };
        links.showWindow = [](int kind, bool show) { gShown.push_back(show ? kind : -kind); };
        links.isWindowShown = [](int kind) { return kind == 32 && gPermissionsShown; };
        links.exteriorValues = [](std::uint16_t (&v)[kHouseAppearanceWords]) {
            v[0] = 5;
            v[9] = 9;
            return true;
        };
        SetHouseWindowLinks(links);
        SetCurrentHouse(31);
    }
    void TearDown() override {
        // Command 8 toggles the lock, so it is sent only while the interior is locked. It has to
        // come before the links and hooks are taken away, and without it a lock left behind would
        // block rotations in a later test.
        if (IsHouseInteriorLocked()) HandleHouseCommand(8);
        SetHouseWindowLinks(HouseWindowLinks{});
        SetHouseMessageHooks(HouseMessageHooks{});
        SetCurrentHouse(0);
    }
};

}  // namespace

TEST_F(HouseCommands, SimpleCommandsSendTheirMessages) {
    struct Case {
        int command;
        std::vector<std::string> sent;
    };
    // Commands 5 and 7 clear the target after sending, while 6 keeps it. The 5 and 9 of the
    // appearance come from the exteriorValues link. An unknown command such as 99 sends nothing.
    const Case cases[] = {
        {5, {"target 31 0", "clear target"}},
        {6, {"target 31 7"}},
        {7, {"target 31 1", "clear target"}},
        {9, {"&housepoints toggle"}},
        {19, {"friends 31"}},
        {1, {"appearance 5 9"}},
        {99, {}},
    };
    for (const Case& c : cases) {
        gSent.clear();
        HandleHouseCommand(c.command);
        EXPECT_EQ(gSent, c.sent) << c.command;
    }
    // The shown windows are not cleared between cases, so this also proves that no other command
    // in the table opened or closed one.
    EXPECT_EQ(gShown, std::vector<int>{-29}) << "the purchase closes the external options window";
}

TEST_F(HouseCommands, CommandsNeedingACurrentHouseWaitForOne) {
    // House 0 means there is none. The commands then send neither the target nor the clearing that
    // normally follows it.
    SetCurrentHouse(0);
    HandleHouseCommand(5);
    HandleHouseCommand(7);
    EXPECT_TRUE(gSent.empty());
}

TEST_F(HouseCommands, RotationsSendTheirStepsUnlessTheInteriorIsLocked) {
    gRotation[0] = 2;
    gRotation[1] = 15;
    gRotation[2] = 0;
    // A turn back is sent as the rest of a full circle: 345 is 360 - 15 and 270 is 360 - 90.
    const int steps[][2] = {{14, 15}, {15, 345}, {16, 90}, {17, 270}};
    for (const auto& s : steps) {
        gSent.clear();
        HandleHouseCommand(s[0]);
        EXPECT_EQ(gSent, std::vector<std::string>{Text("rotate", {15, 2, s[1], 2})}) << s[0];
    }
    // The mode decides the last value of the message: mode 0 sends 2 and mode 1 sends 3.
    gRotation[2] = 1;
    gSent.clear();
    HandleHouseCommand(14);
    EXPECT_EQ(gSent, std::vector<std::string>{"rotate 15 2 15 3"});
    gSent.clear();
    // Locks, tries to rotate and unlocks again. The three commands together leave one line of text
    // and no rotation.
    HandleHouseCommand(8);
    EXPECT_TRUE(gLocked);
    HandleHouseCommand(15);
    HandleHouseCommand(8);
    EXPECT_FALSE(gLocked);
    EXPECT_EQ(gSent, std::vector<std::string>{"line House interior is locked!"});
}

TEST_F(HouseCommands, PermissionCommandsFollowTheWindow) {
    // The interface clears its own permissions window; the test's links stay.
    const HouseWindowLinks links = CurrentHouseWindowLinks();
    const std::unique_ptr<InterfaceManager> manager = MakeGameInterface();
    // From here the commands ask the test's globals again whether a window is shown.
    SetHouseWindowLinks(links);
    auto* shown = dynamic_cast<HousePermissionsWindow*>(manager->GetWindowByIndex(kWindowHousingLevelPermissions));
    ASSERT_NE(shown, nullptr);
    HousePermissionsWindow& window = *shown;
    const int32_t values[HousePermissionsWindow::kIncomingValues] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x11, 0};
    window.SetLevelPermissions(values, 1);
    // Command 18 toggles. With the window hidden it asks for the permissions, clears the old
    // entries and shows the window; with it shown it just hides it and sends nothing.
    HandleHouseCommand(18);
    EXPECT_EQ(gSent, std::vector<std::string>{"permissions 31"});
    EXPECT_EQ(window.GetLevel(1).rights[HousePermissionsWindow::kEnterHouse], 0) << "opening clears the entries";
    EXPECT_EQ(gShown, std::vector<int>{32}) << "and shows the window";
    gPermissionsShown = true;
    gSent.clear();
    HandleHouseCommand(18);
    EXPECT_TRUE(gSent.empty());
    EXPECT_EQ(gShown.back(), -32);
    // Filled in again, because opening the window cleared the entries.
    window.SetLevelPermissions(values, 1);
    UILayer layer;
    window.OnClick(window.originX + window.width / 2 - 59 + 5, window.originY + 400, layer, nullptr);
    // The click only leaves a command number in the selection; sending is up to the handler. Byte
    // 12 goes out as 19 where 0x11, or 17, came in, which is 17 with the bit of value 2 added.
    // After the save the permissions are asked for afresh.
    HandleHouseCommand(window.selection.index);
    EXPECT_EQ(gSent, (std::vector<std::string>{"save 31 2 1 19 0", "permissions 31"}));
}

TEST_F(HouseCommands, FriendLevelNeedsBothChoices) {
    // Replaces a single link in place and leaves the fixture's others as they are. A level of -1
    // means none is chosen, and then nothing is sent.
    CurrentHouseWindowLinks().friendChoice = [](int& entry, int& level) {
        entry = 4;
        level = -1;
    };
    HandleHouseCommand(21);
    EXPECT_TRUE(gSent.empty());
    CurrentHouseWindowLinks().friendChoice = [](int& entry, int& level) {
        entry = 4;
        level = 6;
    };
    HandleHouseCommand(21);
    // The list is asked for again after the change, so the window can show the new level.
    EXPECT_EQ(gSent, (std::vector<std::string>{"friend level 31 4 6", "friends 31"}));
}

TEST_F(HouseCommands, GardenPlacementAndRemovalSendTheWindowsChoice) {
    HandleHouseCommand(4);
    HandleHouseCommand(13);
    EXPECT_TRUE(gSent.empty()) << "without an interface there is no garden to place in";
    const HouseWindowLinks links = CurrentHouseWindowLinks();
    const std::unique_ptr<InterfaceManager> manager = MakeGameInterface();
    SetHouseWindowLinks(links);
    auto* garden = dynamic_cast<GardenPlacementWindow*>(manager->GetWindowByIndex(kWindowHousingGarden));
    ASSERT_NE(garden, nullptr);
    GardenPlacementWindow& window = *garden;
    int32_t states[GardenPlacementWindow::kPoints];
    for (int32_t& s : states) s = GardenPlacementWindow::kFreePoint;
    window.SetGardenPointStates(states);
    GardenPlacementWindow::Drag drag;
    drag.active = true;
    drag.itemType = GardenPlacementWindow::kGardenItemType;
    drag.itemSlot = 45;
    // Cells are 20 pixels wide and counted back from 17, and the extra 5 lands inside the cell: 7
    // + 14 * 20 + 5 = 292 across and 24 + 15 * 20 + 5 = 329 down. Track is given no position, so
    // both are set before it is called.
    window.lastMouseX = window.originX + 7 + (17 - 3) * 20 + 5;
    window.lastMouseY = window.originY + 24 + (17 - 2) * 20 + 5;
    window.Track(true, drag);
    window.Track(true, drag);
    HandleHouseCommand(4);
    // Slot 45 comes from the drag and 77 from the lastTarget hook. The point packs two numbers
    // into one, 1 * 16 + 2 = 18, and 3 is the orientation.
    EXPECT_EQ(gSent, std::vector<std::string>{Text("place", {45, 77, 1 * 16 + 2, 3})});
    GardenPlacementWindow::Entry entries[GardenPlacementWindow::kEntries];
    entries[0] = {20, 1, 1, 0, 0, 3, 0};
    window.SetGardenEntries(entries);
    // The drag has to end first, so that the click below picks the entry and not a place for the
    // item.
    drag.active = false;
    window.Track(true, drag);
    UILayer layer;
    window.OnClick(window.originX + 7 + (17 - 5) * 20 + 5, window.originY + 24 + (17 - 2) * 20 + 5, layer, nullptr);
    // The click itself sends nothing. It stores the choice and reports 13, the command that
    // carries out the removal.
    ASSERT_EQ(window.selection.index, 13);
    gSent.clear();
    HandleHouseCommand(13);
    // The first command uses up the choice, so the repeat finds none and the entry is not removed
    // twice.
    HandleHouseCommand(13);
    EXPECT_EQ(gSent, std::vector<std::string>{"remove 20 31"}) << "without a new click nothing is removed";
}
