#include "game/figures/plates/name_plates.h"
#include "game/play/dialogs/dialog_hooks.h"
#include "game/play/input/input_records.h"
#include "game/play/input/interface_hooks.h"
#include "game/play/input/key_states.h"
#include "platform/window/key_codes.h"
#include "platform/window/key_state.h"
#include "game/play/player/command_keys.h"
#include "game/play/player/follow_target.h"
#include "game/play/player/player_control.h"
#include "game/play/setup/play_start.h"
#include "game/state/notices/service_hooks.h"
#include "game/state/notices/system_line.h"
#include "game/state/player/player_records.h"
#include "game/state/player/player_selection.h"
#include "game/state/table/game_object_table.h"
#include "game/world/zones/zone_set.h"
#include "tests/support/whole_world_zone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The calls the command keys made, one text each, in order.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

void Record(std::string call) { Calls().push_back(std::move(call)); }

// A player with a creature as its target beside it; the interface and the
// service record what they are asked; the command window shows while
// commandWindowShown is set.
class CommandKeys : public ::testing::Test {
protected:
    static inline bool commandWindowShown = false;

    void SetUp() override {
        savedInterface_ = Interface();
        savedService_ = Service();
        savedDialogs_ = Dialogs();
        Calls().clear();
        commandWindowShown = false;
        InitGameObjectTable();
        target_ = CreateGameObject(kCreatureKind);
        SetGameObjectName(target_, kObjectName, "Rat");
        MarkGameObjectInUse(target_);
        Selection().currentTarget = target_;
        Player().state = &state_;
        Player().motion = &motion_;
        ControlState() = ControlStepState{};
        Following() = FollowState{};

        InterfaceHooks& ui = Interface();
        ui.showWindow = [](int kind, bool show) { Record("show " + std::to_string(kind) + (show ? " on" : " off")); };
        ui.isWindowShown = [](int kind) { return kind == 27 && commandWindowShown; };
        ui.refreshWindow = [](int kind) { Record("refresh " + std::to_string(kind)); };
        ui.setSelectMode = [](int mode) { Record("select " + std::to_string(mode)); };
        ui.refreshItemLists = [] { Record("item lists"); };
        ui.refreshGroupList = [] { Record("group list"); };
        Service().sendUseRequest = [](int slot, int use) {
            Record("use " + std::to_string(slot) + " " + std::to_string(use));
        };
        Dialogs().sendTextCommand = [](const char* text) { Record(std::string("command ") + text); };
        SetSystemLineSink([](const char* text) { Record(std::string("say ") + text); });
    }
    void TearDown() override {
        Interface() = savedInterface_;
        Service() = savedService_;
        Dialogs() = savedDialogs_;
        SetSystemLineSink(nullptr);
        NamePlatesSetFilter(kPlateFilterAll, true);
        Selection() = PlayerSelection{};
        Following() = FollowState{};
        ControlState() = ControlStepState{};
        Player() = PlayerRecords{};
        FreeGameObjectTable();
    }

    void Press(int cell) {
        CommandInput input;
        input[cell] = 1;
        RunCommandKeys(state_, input);
    }

    InterfaceHooks savedInterface_;
    ServiceHooks savedService_;
    DialogHooks savedDialogs_;
    PlayerState state_;
    PlayerMotion motion_;
    std::int32_t target_ = 0;
};

TEST_F(CommandKeys, EachKeyMakesItsCall) {
    struct Case {
        int cell;
        bool commandWindowShown;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {kCellSprint, false, {"command &sprint"}},
        {kCellCommandWindow, false, {"show 27 on"}},
        {kCellCommandWindow, true, {"show 27 off"}},
        {kCellRightHandWeapon, false, {"use 10 0"}},
        {kCellTwoHandedWeapon, false, {"use 12 0"}},
        {kCellRangedWeapon, false, {"use 13 0"}},
        {kCellStatsPanel, false, {"select 0", "refresh 4"}},
        {kCellSpellsPanel, false, {"select 4", "refresh 4"}},
        {kCellSkillsPanel, false, {"group list", "select 2", "refresh 4"}},
        {kCellCombatPanel, false, {"group list", "select 3", "refresh 4"}},
        {kCellInventoryPanel, false, {"item lists", "select 1", "refresh 4"}},
        {kCellGroupPanel, false, {"group list", "select 5", "refresh 4"}},
        {kCellMapWindow, false, {"show 52 on"}},
        {kCellQuestJournal, false, {"show 60 on"}},
        {kCellFollow, false, {"say You auto-follow Rat."}},
    };
    for (const Case& c : cases) {
        Calls().clear();
        ControlState().sidePanel = 0;
        commandWindowShown = c.commandWindowShown;
        Press(c.cell);
        EXPECT_EQ(Calls(), c.calls) << "key " << c.cell;
    }
}

// A number-row key uses that slot of the shown bank of quick bar 1, of bar 2
// with Alt and of bar 3 with Ctrl; with Shift it shows that bank instead.
TEST_F(CommandKeys, NumberKeysUseOrPageTheQuickbars) {
    Interface().useQuickbarSlot = [](int quickbar, int bank, int slot) {
        Record("use bar " + std::to_string(quickbar) + " bank " + std::to_string(bank) + " slot " +
               std::to_string(slot));
    };
    Interface().showQuickbarBank = [](int quickbar, int bank) {
        Record("bank " + std::to_string(quickbar) + " " + std::to_string(bank));
    };
    const std::uint8_t savedAlt = AltModifier;
    const std::uint8_t savedCtrl = CtrlModifier;
    AltModifier = CtrlModifier = 1;
    struct Case {
        int number;
        std::vector<int> keys;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {1, {}, {"use bar 0 bank 0 slot 0"}},
        {10, {}, {"use bar 0 bank 0 slot 9"}},
        {3, {VK_MENU}, {"use bar 1 bank 0 slot 2"}},
        {3, {VK_CONTROL}, {"use bar 2 bank 0 slot 2"}},
        {4, {VK_SHIFT}, {"bank 0 3"}},
        {4, {VK_SHIFT, VK_MENU}, {"bank 1 3"}},
        {0, {}, {}},
    };
    for (const Case& c : cases) {
        Calls().clear();
        for (int key : c.keys) SetKeyDown(key, true);
        CommandInput input;
        input[kCellNumberSlot] = c.number;
        RunCommandKeys(state_, input);
        for (int key : c.keys) SetKeyDown(key, false);
        EXPECT_EQ(Calls(), c.calls) << "key " << c.number;
    }
    AltModifier = savedAlt;
    CtrlModifier = savedCtrl;
}

TEST_F(CommandKeys, FollowStickAndFaceTheTargetAtTheirRanges) {
    struct Case {
        int cell;
        int distance;
        int mode;
    };
    for (const Case c : {Case{kCellFollow, 256, kFollowMode}, Case{kCellStick, 100, kStickMode},
                         Case{kCellFace, 0, kFaceMode}}) {
        Following() = FollowState{};
        Press(c.cell);
        EXPECT_EQ(Following().object, target_) << "key " << c.cell;
        EXPECT_EQ(Following().distance, c.distance) << "key " << c.cell;
        EXPECT_EQ(Following().mode, c.mode) << "key " << c.cell;
    }
}

TEST_F(CommandKeys, ThePanelsKeyClosesThePanelItOpened) {
    Press(kCellStatsPanel);
    Press(kCellSpellsPanel);
    Press(kCellSpellsPanel);
    Press(kCellSpellsPanel);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"select 0", "refresh 4", "select 4", "refresh 4", "select 6",
                                                 "refresh 4", "select 4", "refresh 4"}));
    EXPECT_EQ(ControlState().sidePanel, 2);
}

TEST_F(CommandKeys, TheNamesKeyHidesAndShowsTheOtherPlates) {
    NamePlatesSetFilter(kPlateFilterAll, true);
    Press(kCellToggleNames);
    EXPECT_EQ(NamePlatesFilter(), 0);
    Press(kCellToggleNames);
    EXPECT_NE(NamePlatesFilter(), 0);
    EXPECT_EQ(NamePlatesFilter() & kPlateSelf, 0);
}

// With nothing in range each target key says so; a dead player's keys do
// nothing.
TEST_F(CommandKeys, TargetKeysCycleByTheirFilter) {
    RemoveGameObject(target_);
    const std::pair<int, const char*> keys[] = {
        {kCellTargetObject, "say No object target in range."},
        {kCellTargetEnemy, "say No enemy target in range."},
        {kCellTargetFriend, "say No friendly target in range."},
        {kCellNearestLoot, "say No lootable object in range."},
    };
    for (const auto& [cell, line] : keys) {
        Calls().clear();
        state_.dead = 0;
        Press(cell);
        EXPECT_EQ(Calls(), std::vector<std::string>{line}) << "key " << cell;
        Calls().clear();
        state_.dead = 1;
        Press(cell);
        EXPECT_TRUE(Calls().empty()) << "key " << cell;
    }
}

TEST_F(CommandKeys, TheControlStepRunsThem) {
    PlaceWholeWorldZone();
    CommandInput input;
    input.frameDuration = 160;
    input[kCellLookHeading] = -1;
    input[kCellLookPitch] = -1;
    input[kCellSprint] = 1;
    RunPlayerControlStep(state_, input);
    ResetZoneWorld(0);
    EXPECT_EQ(Calls(), std::vector<std::string>{"command &sprint"});
}

}  // namespace
