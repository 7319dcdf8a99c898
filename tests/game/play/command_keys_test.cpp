/*
 * Checks what RunCommandKeys does for the cells set in a frame's CommandInput: the windows it
 * shows, the requests it sends, the lines it prints and the countdowns it starts. The fixture
 * replaces the interface, service and dialog hooks with lambdas that append one text per call to a
 * shared list, so a test can compare both the calls and their order. Durations of a frame are in
 * tenths of a millisecond, the countdowns in milliseconds. Hooks, session, mount and chat state
 * are global; SetUp prepares them before the keys run and TearDown puts them back.
 */
#include "game/figures/plates/name_plates.h"
#include "game/play/dialogs/confirmations.h"
#include "game/play/dialogs/dialog_hooks.h"
#include "game/play/input/input_records.h"
#include "game/play/input/chat_entry.h"
#include "game/play/input/input_state.h"
#include "game/play/input/interface_hooks.h"
#include "game/play/input/key_states.h"
#include "game/play/input/mouse_input.h"
#include "game/play/mounts/player_mount.h"
#include "platform/window/key_codes.h"
#include "platform/window/key_state.h"
#include "game/play/player/command_keys.h"
#include "game/play/player/follow_target.h"
#include "game/play/player/player_combat.h"
#include "game/play/player/player_control.h"
#include "game/render/setup/render_setup.h"
#include "game/play/setup/play_start.h"
#include "game/state/notices/service_hooks.h"
#include "game/state/notices/system_line.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/zones/zone_set.h"
#include "game/play/input/text_input_line.h"
#include "platform/runtime/crt_rand.h"
#include "tests/support/fresh_player_session.h"
#include "tests/support/whole_world_zone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The calls the command keys made, one text each, in order.
std::vector<std::string>& Calls() {
    // A static inside the function lets the hook lambdas, which capture nothing, reach the list.
    // It outlives a test, so SetUp empties it.
    static std::vector<std::string> calls;
    return calls;
}

void Record(std::string call) { Calls().push_back(std::move(call)); }

// A player with a creature as its target beside it; the interface and the
// service record what they are asked; the command window shows while
// commandWindowShown is set.
class CommandKeys : public ::testing::Test {
protected:
    // The flags read by the hooks are static for the same reason: a lambda without captures has no
    // fixture object to read from.
    static inline bool commandWindowShown = false;
    // The side panel shows while the last select mode names a page.
    static inline bool sidePanelShown = false;

    void SetUp() override {
        // The hooks are copied before they are replaced, and TearDown writes the copies back, so
        // no recording lambda stays installed for tests outside this fixture.
        savedInterface_ = Interface();
        savedService_ = Service();
        savedDialogs_ = Dialogs();
        Calls().clear();
        commandWindowShown = false;
        sidePanelShown = false;
        // Static members keep their values from one test to the next. These would make the craft,
        // information and reply keys act on an earlier test's selection or senders.
        selectedKind = selectedSlot = 0;
        replyNames[0] = replyNames[1] = replyNames[2] = "";
        InitGameObjectTable();
        target_ = CreateGameObject(kCreatureKind);
        SetGameObjectName(target_, kObjectName, "Rat");
        MarkGameObjectInUse(target_);
        // The new session comes first, and the target and the record pointers are then written
        // into it; in the other order they could be lost to the reset.
        FreshPlayerSession();
        Session().selection.currentTarget = target_;
        Session().records.state = &state_;
        Session().records.motion = &motion_;
        Following() = FollowState{};

        InterfaceHooks& ui = Interface();
        ui.showWindow = [](int kind, bool show) { Record("show " + std::to_string(kind) + (show ? " on" : " off")); };
        // Window 27 is the command window and 4 the side panel. The keys ask here whether a window
        // is open before they decide to show or close it.
        ui.isWindowShown = [](int kind) {
            return (kind == 27 && commandWindowShown) || (kind == 4 && sidePanelShown);
        };
        ui.refreshWindow = [](int kind) { Record("refresh " + std::to_string(kind)); };
        ui.setSelectMode = [](int mode) {
            // Mode 6 is the one that closes the side panel; the other modes name a page and so
            // leave it shown.
            sidePanelShown = mode != 6;
            Record("select " + std::to_string(mode));
        };
        ui.refreshItemLists = [] { Record("item lists"); };
        ui.refreshGroupList = [] { Record("group list"); };
        Service().sendUseRequest = [](int slot, int use) {
            Record("use " + std::to_string(slot) + " " + std::to_string(use));
        };
        Dialogs().sendTextCommand = [](const char* text) { Record(std::string("command ") + text); };
        // Printed lines go into the same list with "say " in front, which makes their order
        // relative to the hook calls testable.
        SetSystemLineSink([](const char* text) { Record(std::string("say ") + text); });
    }
    void TearDown() override {
        Interface() = savedInterface_;
        Service() = savedService_;
        Dialogs() = savedDialogs_;
        SetSystemLineSink(nullptr);
        ReleaseTextFocus();
        ChatEntryLine().SetText("");
        SetChatEntryMode(0);
        Input().chatEntryKind = 0;
        NamePlatesSetFilter(kPlateFilterAll, true);
        FreshPlayerSession();
        Following() = FollowState{};
        Combat() = PlayerCombat{};
        PlayerMount() = PlayerMountLink{};
        // The session points at state_ and motion_, which die with the fixture, so the pointers
        // have to be cleared here.
        Session().records = PlayerRecords{};
        FreeGameObjectTable();
    }

    // The player's own requests and the interface calls the later keys make.
    static void RecordPlayerRequests() {
        // Kept apart from SetUp so that a test records these calls only if it asks to. The target
        // key test, for instance, expects nothing but the printed line and leaves these hooks
        // alone.
        ServiceHooks& service = Service();
        service.sendTarget = [](int slot, int value) {
            Record("target " + std::to_string(slot) + " " + std::to_string(value));
        };
        service.requestAttackMode = [](int on) { Record("attack " + std::to_string(on)); };
        service.sendSit = [](int sit) { Record("sit " + std::to_string(sit)); };
        service.leaveVehicle = [] { Record("leave mount"); };
        service.pickUp = [] { Record("pick up"); };
        InterfaceHooks& ui = Interface();
        ui.showHelpTopic = [](const char* topic) { Record(std::string("help ") + topic); };
        ui.setCompassStyle = [](int style) { Record("compass style " + std::to_string(style)); };
        ui.toggleRealmWarMap = [] { Record("war map"); };
        ui.toggleChatLog = [] { Record("chat log"); };
        ui.toggleInterface = [] { Record("interface"); };
        ui.pageChat = [](int page) { Record("page " + std::to_string(page)); };
        ui.showPointerModeIndicator = [] { Record("pointer indicator"); };
        // Group member 2 is the one with an object; the others give 0, which the keys treat as
        // nobody to target.
        ui.groupMemberObject = [](int member) { return member == 2 ? groupMember : 0; };
        ui.setPerformanceMeter = [](int performance, int lag, int frameRate) {
            Record("lamps " + std::to_string(performance) + " " + std::to_string(lag) + " " +
                   std::to_string(frameRate));
        };
        ui.setPerformanceMeterStyle = [](int style) { Record("meter style " + std::to_string(style)); };
        // The hook answers in two parts: the kind through the pointer and the slot as the return
        // value.
        ui.selectedObject = [](int* kind) {
            *kind = selectedKind;
            return selectedSlot;
        };
        // Backpack slot 12 is the one with a name, so other slots stand for empty ones.
        ui.backpackItemName = [](int slot) { return std::string(slot == 12 ? "Iron Ore" : ""); };
        ui.setCraftItem = [](const char* name) { Record(std::string("craft item ") + name); };
        // Any entry gets a text, without an end to the history, so the stop at the tenth line has
        // to come from the key handling itself.
        ui.chatHistoryLine = [](int entry) { return "line " + std::to_string(entry); };
        // Entry 1 is marked as coming from the advice channel, whatever its name.
        ui.replyName = [](int entry, bool* advice) {
            *advice = entry == 1;
            return std::string(replyNames[entry]);
        };
        Dialogs().sendDelveRequest = [](int kind, int index) {
            Record("delve " + std::to_string(kind) + " " + std::to_string(index));
        };
    }

    static inline int groupMember = 0;
    static inline int selectedKind = 0;
    static inline int selectedSlot = 0;
    static inline const char* replyNames[3] = {"", "", ""};
    static inline int draggedKind = 0;
    static inline int draggedSlot = 0;

    // Runs one frame with a single cell set. No duration or modifiers are given, so repeated
    // presses find the countdowns where the previous press left them, and a test that wants time
    // to pass builds its own input.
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
    // The side panel keys first refresh the lists their page shows, then select the page, then
    // refresh window 4. The weapon keys ask to use slots 10, 12 and 13.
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
        // Forgets the last opened page, so that a panel key in the table opens its page;
        // sidePanelShown stays set from the case before.
        Session().viewChoices.sidePanel = 0;
        commandWindowShown = c.commandWindowShown;
        Press(c.cell);
        EXPECT_EQ(Calls(), c.calls) << "key " << c.cell;
    }
}

// A number-row key uses that slot of the shown bank of quick bar 1, of bar 2
// with Alt and of bar 3 with Ctrl; with Shift it shows that bank instead. The
// modifiers are the frame's, not the keys held when the step runs.
TEST_F(CommandKeys, NumberKeysUseOrPageTheQuickbars) {
    Interface().useQuickbarSlot = [](int quickbar, int bank, int slot) {
        Record("use bar " + std::to_string(quickbar) + " bank " + std::to_string(bank) + " slot " +
               std::to_string(slot));
    };
    Interface().showQuickbarBank = [](int quickbar, int bank) {
        Record("bank " + std::to_string(quickbar) + " " + std::to_string(bank));
    };
    struct Case {
        int number;
        std::uint8_t modifiers;
        std::vector<int> keysHeldNow;
        std::vector<std::string> calls;
    };
    // Keys count from 1 and slots from 0, so key 10 uses slot 9, and with Shift key 4 shows bank
    // 3. Shift together with Alt pages bar 2. In the case for key 5 Shift is physically down but
    // absent from the frame's modifiers, so the slot is used. Number 0 means that no number key
    // was pressed.
    const Case cases[] = {
        {1, 0, {}, {"use bar 0 bank 0 slot 0"}},
        {10, 0, {}, {"use bar 0 bank 0 slot 9"}},
        {3, kModifierAlt, {}, {"use bar 1 bank 0 slot 2"}},
        {3, kModifierCtrl, {}, {"use bar 2 bank 0 slot 2"}},
        {4, kModifierShift, {}, {"bank 0 3"}},
        {4, kModifierShift | kModifierAlt, {}, {"bank 1 3"}},
        {5, 0, {VK_SHIFT}, {"use bar 0 bank 0 slot 4"}},
        {0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        Calls().clear();
        for (int key : c.keysHeldNow) SetKeyDown(key, true);
        CommandInput input;
        input[kCellNumberSlot] = c.number;
        input.modifiers = c.modifiers;
        RunCommandKeys(state_, input);
        for (int key : c.keysHeldNow) SetKeyDown(key, false);
        EXPECT_EQ(Calls(), c.calls) << "key " << c.number;
    }
}

TEST_F(CommandKeys, FollowStickAndFaceTheTargetAtTheirRanges) {
    struct Case {
        int cell;
        int distance;
        int mode;
    };
    // Following keeps 256 away and sticking 100, while facing turns to the target without a
    // distance. The state is cleared before each key, so a mode left from the previous key cannot
    // pass for the new one.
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
    // The first press of the spells key changes the page while the panel is open. The second finds
    // its own page shown and selects mode 6, which closes the panel; the third opens it again.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"select 0", "refresh 4", "select 4", "refresh 4", "select 6",
                                                 "refresh 4", "select 4", "refresh 4"}));
    EXPECT_EQ(Session().viewChoices.sidePanel, 2);

    // Closed by the mouse, the panel is shown again by its key.
    Calls().clear();
    // The session still remembers the spells page here, but the window is reported as hidden. The
    // key has to ask the window as well as its memory, or this press would close a panel that is
    // not there.
    sidePanelShown = false;
    Press(kCellSpellsPanel);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"select 4", "refresh 4"}));
}

TEST_F(CommandKeys, TheNamesKeyHidesAndShowsTheOtherPlates) {
    NamePlatesSetFilter(kPlateFilterAll, true);
    Press(kCellToggleNames);
    EXPECT_EQ(NamePlatesFilter(), 0);
    Press(kCellToggleNames);
    EXPECT_NE(NamePlatesFilter(), 0);
    // Switching the names back on does not restore the full filter from the start of the test: the
    // player's own plate stays off.
    EXPECT_EQ(NamePlatesFilter() & kPlateSelf, 0);
}

// With nothing in range each target key says so; a dead player's keys do
// nothing.
TEST_F(CommandKeys, TargetKeysCycleByTheirFilter) {
    // Without the fixture's creature the table holds nothing that a filter could accept.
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
        // The same key is pressed again by a dead player, and this time not even the line about
        // the range is printed.
        state_.dead = 1;
        Press(cell);
        EXPECT_TRUE(Calls().empty()) << "key " << cell;
    }
}

// Each later key, alive or dead, in or out of attack mode, with the calls it
// makes; the player has a target.
TEST_F(CommandKeys, PlayerKeysMakeTheirRequests) {
    RecordPlayerRequests();
    groupMember = target_;
    const std::string target = std::to_string(target_);
    struct Case {
        int cell;
        bool dead;
        bool attacking;
        std::vector<std::string> calls;
    };
    // The expected lists also fix the order of calls: Escape clears the target before it ends
    // attack mode. The last number of a target request differs by key: 1 for Consider, 2 for a
    // group member and 0 for Escape. Member 3 has no object, so that key is silent. The
    // information key is silent with nothing selected, while the craft key explains itself.
    const Case cases[] = {
        {kCellHelp, false, false, {"help Help"}},
        {kCellSit, false, false, {"sit 1"}},
        {kCellConsider, false, false, {"target " + target + " 1"}},
        {kCellChatLog, false, false, {"chat log"}},
        {kCellRealmWarMap, false, false, {"war map"}},
        {kCellToggleInterface, false, false, {"interface"}},
        {kCellCombatMode, false, false, {"attack 1"}},
        {kCellCombatMode, false, true, {"attack 0"}},
        {kCellCombatMode, true, false, {"say You can't enter combat mode while dead!"}},
        {kCellEscape, false, true, {"target 0 0", "attack 0"}},
        {kCellEscape, false, false, {"target 0 0"}},
        {kCellFirstGroupMember + 2, false, false, {"target " + target + " 2"}},
        {kCellFirstGroupMember + 3, false, false, {}},
        {kCellFirstGroupMember + 2, true, false, {}},
        {kCellLastAttacker, false, false, {"say Your last attacker is not in range."}},
        {kCellGet, false, false, {"pick up"}},
        {kCellGet, true, false, {}},
        {kCellChatPageUp, false, false, {"page 0", "refresh 1"}},
        {kCellSystemPageDown, false, false, {"page 3", "refresh 1"}},
        {kCellCraft, false, false, {"say You must select an item in your backpack!"}},
        {kCellInformation, false, false, {}},
        {kCellReply, false, false, {"say You cannot reply until you receive a message."}},
    };
    for (const Case& c : cases) {
        Calls().clear();
        // Timers, target, combat flag and control step are set anew because the earlier keys
        // change them: Escape clears the target, and a combat key starts a wait that would refuse
        // the next one.
        Session().controlTimers = PlayerControlTimers{};
        Session().selection.currentTarget = target_;
        state_.dead = c.dead ? 1 : 0;
        Combat().inCombat = c.attacking ? 1 : 0;
        Session().controlStep = ControlStepState{};
        Press(c.cell);
        EXPECT_EQ(Calls(), c.calls) << "key " << c.cell << (c.dead ? " dead" : "");
    }
}

// Combat mode out of attack mode asks for it; a second press within half a
// second is refused, as is a mounted player's.
TEST_F(CommandKeys, CombatModeKeyWaitsAndRefusesARider) {
    RecordPlayerRequests();
    Press(kCellCombatMode);
    // The recording hook does not switch attack mode on, so the second press asks for it again,
    // and the countdown of the first is what refuses it.
    Press(kCellCombatMode);
    // Clears that countdown, so the third press gets as far as the check for a mount.
    Session().controlTimers = PlayerControlTimers{};
    PlayerMount() = {target_, 0};
    Press(kCellCombatMode);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"attack 1", "say You must wait one second to toggle your attack mode!",
                                                 "say You can't enter combat mode while on a horse or boat!"}));
}

// Jump on a creature mount asks once to dismount, then waits a second.
TEST_F(CommandKeys, JumpDismountsOncePerSecond) {
    RecordPlayerRequests();
    // Without a mount the jump key makes no dismount request, which is why nothing is recorded for
    // this press.
    Press(kCellJump);
    PlayerMount() = {target_, 0};
    Press(kCellJump);
    // The leave hook merely records, so the player is still mounted. The running countdown
    // swallows this press without a message.
    Press(kCellJump);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"say You try to dismount.", "leave mount"}));
    EXPECT_EQ(Session().controlTimers.dismount, 1000);
}

TEST_F(CommandKeys, ConsiderNeedsATarget) {
    RecordPlayerRequests();
    Session().selection.currentTarget = 0;
    Press(kCellConsider);
    EXPECT_EQ(Calls(), std::vector<std::string>{"say You must select a target to Consider!"});
}

// The last attacker is found by its server id, targeted only while in sight,
// and holds the target cycling off.
TEST_F(CommandKeys, LastAttackerIsTargetedWhenVisible) {
    RecordPlayerRequests();
    // The session stores the attacker's server id, not its place in the object table, so the key
    // has to search the table for the object with id 77.
    GetGameObject(target_).serverId = 77;
    Session().selection.lastAttacker = 77;
    Session().selection.currentTarget = 0;
    GetGameObject(target_).untargetable = 1;
    Press(kCellLastAttacker);
    EXPECT_EQ(Calls(), std::vector<std::string>{"say Your last attacker is not visible."});
    // An attacker that cannot be targeted leaves the selection as it was.
    EXPECT_EQ(Session().selection.currentTarget, 0);
    Calls().clear();
    GetGameObject(target_).untargetable = 0;
    Press(kCellLastAttacker);
    EXPECT_EQ(Calls(), std::vector<std::string>{"target " + std::to_string(target_) + " 0"});
    EXPECT_EQ(Session().selection.currentTarget, target_);
    // The same 1.5 second countdown that CycleTarget uses is started.
    EXPECT_EQ(Session().controlTimers.targetCycling, 1500);
}

TEST_F(CommandKeys, CompassKeyStepsThroughItsModes) {
    RecordPlayerRequests();
    for (int press = 0; press < 3; ++press) Press(kCellCompass);
    // The first two presses set a style and show window 23. The third goes back to style 0 and
    // hides it, so that the next round starts from the first style.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"compass style 0", "show 23 on", "compass style 1", "show 23 on",
                                                 "compass style 0", "show 23 off"}));
}

// The screenshot key says so, asks the render for one and caps the movement
// step at the frame's time until the key is up.
TEST_F(CommandKeys, ScreenshotCapsTheFrameTimeWhileHeld) {
    Rendering().screenshotRequested = false;
    CommandInput input;
    input.frameDuration = 160;
    input[kCellScreenshot] = 1;
    RunCommandKeys(state_, input);
    // The longer second frame must not replace the cap: it stays at the 160 of the frame in which
    // the key went down. The line and the request, by contrast, are repeated while the key is
    // held.
    input.frameDuration = 400;
    RunCommandKeys(state_, input);
    EXPECT_TRUE(Rendering().screenshotRequested);
    EXPECT_EQ(Session().viewChoices.frameTimeCap, 160);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"say Taking Screenshot!", "say Taking Screenshot!"}));
    // Releasing the key sets the cap to 0, which means no cap.
    input[kCellScreenshot] = 0;
    RunCommandKeys(state_, input);
    EXPECT_EQ(Session().viewChoices.frameTimeCap, 0);
    Rendering().screenshotRequested = false;
}

// Mouse look pressed or let go toggles the pointer capture, holding it does
// not, nor does a change during chat entry; the toggle key always does.
TEST_F(CommandKeys, MouseLookChangesTogglePointerCapture) {
    RecordPlayerRequests();
    const int shownBefore = MouseInput::cursorShown;
    struct Frame {
        int held;
        int toggle;
        bool chatEntry;
        bool toggles;
    };
    // The fourth frame changes the held state during chat entry: nothing toggles, but the new
    // state is remembered. In the fifth the look is therefore merely held, and the single toggle
    // comes from the toggle key. The release in the last frame toggles once more.
    const Frame frames[] = {
        {1, 0, false, true}, {1, 0, false, false}, {0, 0, false, true},
        {1, 0, true, false}, {1, 1, false, true},  {0, 0, false, true},
    };
    for (const Frame& frame : frames) {
        Calls().clear();
        const int shown = MouseInput::cursorShown;
        SetChatEntryMode(frame.chatEntry ? 1 : 0);
        CommandInput input;
        input[kCellMouseLookHeld] = frame.held;
        input[kCellMouseLookToggle] = frame.toggle;
        RunCommandKeys(state_, input);
        SetChatEntryMode(0);
        EXPECT_EQ(Calls(), frame.toggles ? std::vector<std::string>{"pointer indicator"} : std::vector<std::string>{});
        EXPECT_EQ(MouseInput::cursorShown != shown, frame.toggles);
    }
    // The frames above toggle four times, which ends where it began. If an expectation failed and
    // the count was odd, this puts the pointer back for the tests that follow.
    if (MouseInput::cursorShown != shownBefore) MouseInput::ToggleCursor();
}

// Sell and Destroy act on the dragged icon: backpack slots 0..3, 10..25 and
// 40..79 carry items 10..13, 21..36 and 40..79; other slots nothing.
TEST_F(CommandKeys, SellAndDestroyTheDraggedBackpackItem) {
    Service().sellItem = [](int slot) { Record("sell " + std::to_string(slot)); };
    Dialogs().showHelpText = [](const char* text, int kind) {
        Record(std::string("ask ") + text + " " + std::to_string(kind));
    };
    Interface().draggedObject = [](int* kind) {
        *kind = 5;
        return draggedSlot;
    };
    // Backpack slots lie in three runs with their own offsets: 3 + 10 = 13, 25 + 11 = 36, and from
    // 40 on the numbers agree. The pairs test both ends of each run, and slots 4, 26 and 80 the
    // first ones past them.
    const std::pair<int, int> slots[] = {{0, 10}, {3, 13}, {10, 21}, {25, 36}, {40, 40}, {79, 79},
                                         {4, -1}, {26, -1}, {80, -1}, {500, -1}};
    for (const auto& [slot, item] : slots) {
        Calls().clear();
        // The sale of the previous slot started the interaction countdown, which would refuse this
        // one.
        Session().controlTimers = PlayerControlTimers{};
        draggedSlot = slot;
        Press(kCellSell);
        Press(kCellDestroy);
        const std::vector<std::string> calls =
            item < 0 ? std::vector<std::string>{}
                     : std::vector<std::string>{"sell " + std::to_string(item),
                                                "ask Do you really wish to\ndestroy this item? 1"};
        EXPECT_EQ(Calls(), calls) << "slot " << slot;
        if (item >= 0) {
            // Destroy sends nothing yet. It asks the question and keeps the item number in the
            // pending confirmation, to be used once the player agrees.
            EXPECT_EQ(PendingConfirmationContext().object, item) << "slot " << slot;
        }
    }
    // The last question was not answered, and its context is global, so it is dropped here.
    ClearConfirmation();
}

// A second sale within 200 ms, or a training within a second, waits.
TEST_F(CommandKeys, SellWaitsForTheInteractionCountdown) {
    Service().sellItem = [](int slot) { Record("sell " + std::to_string(slot)); };
    Service().trainRow = [](int row) { Record("train " + std::to_string(row)); };
    Interface().draggedObject = [](int* kind) {
        *kind = draggedKind;
        return draggedSlot;
    };
    const std::string wait = "say You must wait one more second to interact again!";
    // The kind of the dragged icon decides what the key does: kind 5 is a backpack item and is
    // sold, kind 7 is a training row and is trained.
    draggedKind = 5;
    draggedSlot = 40;
    Press(kCellSell);
    Press(kCellSell);
    EXPECT_EQ(Session().controlTimers.interaction, 200);
    Session().controlTimers.interaction = 0;
    draggedKind = 7;
    draggedSlot = 29;
    Press(kCellSell);
    Press(kCellSell);
    EXPECT_EQ(Session().controlTimers.interaction, 1000);
    Session().controlTimers.interaction = 0;
    // Row 29 was accepted and row 30 is not: with the countdown cleared, this press still adds
    // nothing to the list.
    draggedSlot = 30;
    Press(kCellSell);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"sell 40", wait, "train 29", wait}));
}

TEST_F(CommandKeys, TheControlStepRunsThem) {
    // The whole control step runs here, not just the command keys, so the player needs a zone to
    // stand in.
    PlaceWholeWorldZone();
    CommandInput input;
    input.frameDuration = 160;
    // In the look cells -1 stands for no mouse look; 0 would be a real heading.
    input[kCellLookHeading] = -1;
    input[kCellLookPitch] = -1;
    input[kCellSprint] = 1;
    RunPlayerControlStep(state_, input);
    ResetZoneWorld(0);
    EXPECT_EQ(Calls(), std::vector<std::string>{"command &sprint"});
}

// The meter steps hidden -> first style -> second style -> hidden; each time
// it shows, its three lamps take the next random states 0..2.
TEST_F(CommandKeys, PerformanceMeterStepsThroughItsStyles) {
    RecordPlayerRequests();
    // The expected lamp texts are drawn in advance from the same seed, three numbers for each of
    // the two times the meter shows. Seeding again below starts the sequence over for the keys.
    // The code must therefore draw its numbers in lamp order and make no other draws between them.
    CrtSrand(7);
    std::string lamps[2];
    for (std::string& shown : lamps) {
        shown = "lamps";
        for (int lamp = 0; lamp < 3; ++lamp) shown += " " + std::to_string(CrtRand() % 3);
    }
    CrtSrand(7);
    for (int press = 0; press < 3; ++press) Press(kCellPerformanceMeter);
    EXPECT_EQ(Calls(), (std::vector<std::string>{lamps[0], "meter style 0", "show 22 on", lamps[1], "meter style 1",
                                                 "show 22 on", "show 22 off"}));
}

// Craft needs a backpack item selected and shows the crafting window for it
// (an empty slot gives an empty name); Information asks about whatever is
// selected, backpack slot 12 as item 23.
TEST_F(CommandKeys, CraftAndInformationActOnTheSelection) {
    RecordPlayerRequests();
    const std::string refused = "say You must select an item in your backpack!";
    struct Case {
        int kind;
        int slot;
        std::vector<std::string> craft;
        std::vector<std::string> information;
    };
    // Slot 12 lies in the run from 10 to 25, so its item is 12 + 11 = 23, while slot 41 is item
    // 41. Slot 30 lies in no run: crafting still opens, with an empty name, but there is no item
    // to ask about. Kind 6 is no backpack item, so crafting refuses it, yet information passes its
    // slot 3 on under request kind 4.
    const Case cases[] = {
        {5, 12, {"craft item Iron Ore", "show 25 on"}, {"delve 1 23"}},
        {5, 41, {"craft item ", "show 25 on"}, {"delve 1 41"}},
        {5, 30, {"craft item ", "show 25 on"}, {}},
        {6, 3, {refused}, {"delve 4 3"}},
        {0, 0, {refused}, {}},
    };
    for (const Case& c : cases) {
        selectedKind = c.kind;
        selectedSlot = c.slot;
        Calls().clear();
        Press(kCellCraft);
        EXPECT_EQ(Calls(), c.craft) << "kind " << c.kind << " slot " << c.slot;
        Calls().clear();
        // Without this the request of the previous case would leave the information key waiting.
        Session().controlTimers.delve = 0;
        Press(kCellInformation);
        EXPECT_EQ(Calls(), c.information) << "kind " << c.kind << " slot " << c.slot;
    }
}

TEST_F(CommandKeys, InformationWaitsASecondBetweenRequests) {
    RecordPlayerRequests();
    selectedKind = 5;
    selectedSlot = 12;
    Press(kCellInformation);
    Press(kCellInformation);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"delve 1 23", "say You must wait one more second to get Information."}));
}

// With a modifier the arrow keys move the caret of the focused line: 1 by a
// character, 2 to the start or end; held, they repeat every 100 ms.
TEST_F(CommandKeys, CaretKeysMoveTheFocusedLinesCaretEvery100ms) {
    TextInputLine& line = ChatEntryLine();
    line.SetText("abc");
    struct Step {
        int cell;
        int value;
        int frameDuration;  // 0.1 ms
        int cursor;
    };
    // SetText leaves the caret at the end, 3. The first press moves it to 2 and starts a wait of
    // 100 ms. The next two steps pass 0 and 99.9 ms and move nothing; one more millisecond ends
    // the wait and the caret goes to 1. Steps at either end of the text leave it at 0 or 3.
    const Step steps[] = {
        {kCellLineLeft, 1, 0, 2},     {kCellLineLeft, 1, 0, 2},     {kCellLineLeft, 1, 999, 2},
        {kCellLineLeft, 1, 10, 1},    {kCellLineLeft, 2, 1000, 0},  {kCellLineLeft, 1, 1000, 0},
        {kCellLineRight, 1, 1000, 1}, {kCellLineRight, 2, 1000, 3}, {kCellLineRight, 1, 1000, 3},
    };
    for (const Step& step : steps) {
        CommandInput input;
        input.frameDuration = step.frameDuration;
        input[step.cell] = step.value;
        RunCommandKeys(state_, input);
        EXPECT_EQ(line.Cursor(), step.cursor) << "key " << step.cell << " value " << step.value;
    }
    // The last step found the caret already at the end, and the wait was started all the same.
    EXPECT_EQ(Session().controlTimers.chatHistory, 100);
    TextInputLine search(32);
    FocusTextLine(search);
    search.SetText("xy");
    // The caret keys and the history keys share this countdown, so it is cleared to let the next
    // press act at once.
    Session().controlTimers.chatHistory = 0;
    Press(kCellLineLeft);
    // The keys follow the focus: the borrowed line's caret moves from 2 to 1 while the chat line's
    // stays at 3.
    EXPECT_EQ(search.Cursor(), 1);
    EXPECT_EQ(line.Cursor(), 3);
    ReleaseTextFocus();
}

// The history keys: the first recall opens chat entry at the newest line,
// then older lines up to the tenth and back; past the newest the line is
// emptied. A window's borrowed line gets no recall.
TEST_F(CommandKeys, HistoryKeysRecallSentLinesIntoTheChatLine) {
    RecordPlayerRequests();
    struct Step {
        int cell;
        std::string text;
        int entry;
    };
    std::vector<Step> steps = {{kCellHistoryOlder, "line 0", 0}, {kCellHistoryOlder, "line 1", 1},
                               {kCellHistoryNewer, "line 0", 0}, {kCellHistoryNewer, "", 0}};
    for (int entry = 1; entry <= 9; ++entry) steps.push_back({kCellHistoryOlder, "line " + std::to_string(entry), entry});
    steps.push_back({kCellHistoryOlder, "line 9", 9});
    for (const Step& step : steps) {
        Session().controlTimers.chatHistory = 0;
        Press(step.cell);
        EXPECT_EQ(ChatEntryMode(), 1);
        EXPECT_EQ(ChatEntryLine().Text(), step.text);
        EXPECT_EQ(Session().viewChoices.historyEntry, step.entry);
    }
    TextInputLine search(32);
    FocusTextLine(search);
    Session().controlTimers.chatHistory = 0;
    Press(kCellHistoryNewer);
    ReleaseTextFocus();
    // Neither line changes: with its own focus the chat line would have gone on to a newer entry,
    // and the search line must not receive chat history.
    EXPECT_EQ(ChatEntryLine().Text(), "line 9");
    EXPECT_EQ(search.Text(), "");
}

// Reply opens chat entry with a command to the newest sender ("advice" for
// one from the advice channel); pressed again within a second it moves to
// the next sender that exists, wrapping to the newest; after a second it
// starts from the newest again.
TEST_F(CommandKeys, ReplyCyclesThroughTheSendersWithinASecond) {
    RecordPlayerRequests();
    replyNames[0] = "Alda";
    replyNames[1] = "Brin";
    struct Step {
        int frameDuration;  // 0.1 ms
        std::string text;
    };
    // The second step comes after 999 ms, with 1 ms of the wait left, and moves on to the second
    // sender. The third finds the third name empty and wraps to the first. The fourth lets the
    // full second run out: going on would give Brin, so Alda shows that the cycle began anew.
    const Step steps[] = {{0, "send Alda "}, {9990, "advice Brin "}, {0, "send Alda "}, {10000, "send Alda "}};
    for (const Step& step : steps) {
        CommandInput input;
        input.frameDuration = step.frameDuration;
        input[kCellReply] = 1;
        RunCommandKeys(state_, input);
        EXPECT_EQ(ChatEntryMode(), 1);
        EXPECT_EQ(Input().chatEntryKind, 1);
        EXPECT_EQ(ChatEntryLine().Text(), step.text);
        // Each press sets the full second again, so the cycle lasts as long as the presses keep
        // coming.
        EXPECT_EQ(Session().controlTimers.reply, 1000);
    }
    EXPECT_TRUE(Calls().empty());
}

// The use keys choose the use type of the item uses of the next second.
TEST_F(CommandKeys, UseKeysChooseTheUseTypeForASecond) {
    Press(kCellUseItem);
    EXPECT_EQ(ItemUseMode(), 1);
    Press(kCellUseItemSecond);
    EXPECT_EQ(ItemUseMode(), 2);
    EXPECT_EQ(Session().controlTimers.use, 1000);
    CommandInput input;
    // 9990 tenths are 999 ms, which leaves 1 ms of the choice. The following frame of 1 ms ends
    // it, and the mode falls back to 0.
    input.frameDuration = 9990;
    RunCommandKeys(state_, input);
    EXPECT_EQ(ItemUseMode(), 2);
    input.frameDuration = 10;
    RunCommandKeys(state_, input);
    EXPECT_EQ(ItemUseMode(), 0);
}

// Each countdown drops by the frame's time just before the keys that read
// it: a sale in the frame that ends the wait is still refused, while the
// information, dismount and attack-mode keys of that frame act.
TEST_F(CommandKeys, CountdownsDropJustBeforeTheirKeys) {
    RecordPlayerRequests();
    Service().sellItem = [](int slot) { Record("sell " + std::to_string(slot)); };
    Interface().draggedObject = [](int* kind) {
        *kind = 5;
        return 40;
    };
    selectedKind = 5;
    selectedSlot = 12;
    struct Case {
        int cell;
        // A pointer to member lets each row name the countdown that its key reads.
        std::int32_t PlayerControlTimers::*countdown;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {kCellSell, &PlayerControlTimers::interaction, {"say You must wait one more second to interact again!"}},
        {kCellInformation, &PlayerControlTimers::delve, {"delve 1 23"}},
        {kCellJump, &PlayerControlTimers::dismount, {"say You try to dismount.", "leave mount"}},
        {kCellCombatMode, &PlayerControlTimers::combatToggle, {"attack 1"}},
    };
    for (const Case& c : cases) {
        Calls().clear();
        // The jump key needs a mount to leave, while the combat key refuses a mounted player, so
        // the mount is set for the one and cleared for the rest.
        PlayerMount() = c.cell == kCellJump ? PlayerMountLink{target_, 0} : PlayerMountLink{};
        Session().controlTimers = PlayerControlTimers{};
        // The wait has 16 ms left and the frame lasts 160 tenths, exactly 16 ms, so it runs out
        // within this very frame. Whether the key acts shows on which side of the key its
        // countdown drops.
        Session().controlTimers.*c.countdown = 16;
        CommandInput input;
        input.frameDuration = 160;
        input[c.cell] = 1;
        RunCommandKeys(state_, input);
        EXPECT_EQ(Calls(), c.calls) << "key " << c.cell;
    }
    Calls().clear();
    Session().controlTimers = PlayerControlTimers{};
    CommandInput input;
    input.frameDuration = 160;
    input[kCellSell] = 1;
    RunCommandKeys(state_, input);
    EXPECT_EQ(Calls(), std::vector<std::string>{"sell 40"});
    // 200 - 16 = 184: the interaction countdown drops after the sell key has run. This is also why
    // the sale in the table above is refused, since the key still sees the 16 ms.
    EXPECT_EQ(Session().controlTimers.interaction, 184) << "the sale's wait starts in the frame of the sale";
}

}  // namespace
