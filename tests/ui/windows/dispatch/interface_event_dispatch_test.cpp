/*
 * Sends interface events to the dispatcher and checks the requests, text commands, chat lines and
 * window changes that come out. The fixture's recorder replaces the window actions, so a test sets
 * the game state in the shared record, dispatches, and reads the results from the same record.
 * Most tests call the dispatcher directly with an event id and two parameters; one goes through
 * the event queue. Cooldown timers and the described selection live outside the fixture, so they
 * are reset between tests, and within a test where a cooldown would refuse the next event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play/dialogs/confirmations.h"
#include "game/play/dialogs/dialog_hooks.h"
#include "ui/framework/core/ui_events.h"
#include "ui/windows/dispatch/described_selection.h"
#include "game/state/player/player_session.h"
#include "ui/windows/dispatch/interface_event_dispatch.h"
#include "ui/windows/dispatch/ui_slot_map.h"
#include "window_action_recorder.h"

namespace {

// Values that a case leaves out keep their defaults and are compared too, so a request that
// carries an unexpected extra value fails.
struct RequestCase {
    int eventId;
    int param1;
    int param2;
    WindowRequest request;
    WindowRequestValues values;
};

// The recorder is a member, so its hooks are in place before SetUp runs and the former ones return
// when the fixture is destroyed, even after a failed assertion.
class InterfaceEventDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The timer belongs to the shared session. One left running by an earlier test would make
        // the dispatcher refuse train and interact events here.
        Session().controlTimers.interaction = 0;
        CurrentDescribedSelection() = {};
        // The dispatcher remembers which map window state it last reported; without the reset, the
        // queue test would depend on the tests before it.
        ResetMapWindowShownReported();
        SetUIEventQueue(&m_queue);
    }
    // The queue is a member and dies with the fixture, so the global pointer to it must be cleared
    // first.
    void TearDown() override { SetUIEventQueue(nullptr); }

    // Bypasses the queue. The first two event fields are the same for every call, so the outcomes
    // tested here depend on the event id and its parameters.
    static void Dispatch(int eventId, int param1 = 0, int param2 = 0) {
        DispatchInterfaceEvent(UIEvent{1, 2, eventId, param1, param2});
    }

    WindowActionRecorder m_recorder;
    UIEventQueue m_queue;
};

void ExpectValues(const WindowRequestValues& got, const WindowRequestValues& want, int eventId) {
    EXPECT_EQ(got.a, want.a) << eventId;
    EXPECT_EQ(got.b, want.b) << eventId;
    EXPECT_EQ(got.c, want.c) << eventId;
    EXPECT_EQ(got.d, want.d) << eventId;
    EXPECT_EQ(got.e, want.e) << eventId;
}

// Slots 0 to 3 move up by 10, slots 10 to 25 by 11, and slots 40 to 79 stay as they are. The cases
// take both ends of each range and the gaps around them, which give -1.
TEST(UiSlotMapTest, MapsTheThreeRangesAndNothingElse) {
    const int cases[][2] = {{0, 10},  {3, 13},  {4, -1},  {9, -1},  {10, 21}, {25, 36}, {26, -1},
                            {39, -1}, {40, 40}, {79, 79}, {80, -1}, {-1, -1}, {1000, -1}};
    for (const auto& c : cases) EXPECT_EQ(MapUiSlotToItemSlot(c[0]), c[1]) << c[0];
}

TEST_F(InterfaceEventDispatchTest, EventsSendTheirClientMessages) {
    // Some values are derived. Event 139 sends slot 12 as 23 through the slot map, but 5, which
    // has no mapping, unchanged. Event 163 picks 9 or 5 by its second parameter. The move events
    // 175 and 178 send the second parameter before the first, and for the map events 378 and 379
    // the parameters 0, 1 and 2 become 3, 2 and 1, while 7 becomes 0.
    const RequestCase cases[] = {
        {114, 0, 0, kRequestBonuses, {}},
        {133, 7, 0, kRequestRemoveConc, {7}},
        {139, 0, 12, kRequestSlotAction, {23}},
        {139, 0, 5, kRequestSlotAction, {5}},
        {141, 0, 0, kRequestEffectsFlag, {}},
        {142, 4, 9, kRequestDelve, {4, 9}},
        {143, 0, 0, kRequestGroupQuery, {1}},
        {144, 0, 0, kRequestGroupQuery, {0}},
        {145, 0, 0, kRequestGroupState, {1}},
        {146, 0, 0, kRequestGroupState, {0}},
        {147, 0, 0, kRequestGroupState, {10}},
        {148, 0, 0, kRequestGroupState, {16}},
        {152, 0, 0, kRequestGroupState, {16}},
        {153, 0, 0, kRequestGroupInvite, {}},
        {154, 0, 0, kRequestGroupDisband, {}},
        {155, 0, 0, kRequestSiege, {2, 0}},
        {156, 0, 0, kRequestSiege, {1, 20}},
        {157, 0, 0, kRequestSiege, {3, 0}},
        {158, 0, 0, kRequestSiege, {4, 0}},
        {159, 0, 6, kRequestSiege, {10, 6}},
        {160, 0, 0, kRequestSiege, {8, 0}},
        {161, 0, 0, kRequestSiege, {6, 0}},
        {162, 0, 0, kRequestSiege, {7, 0}},
        {163, 0, 1, kRequestSiege, {9, 0}},
        {163, 0, 0, kRequestSiege, {5, 0}},
        {165, 0, 3, kRequestPetCommand, {0, 3, 0}},
        {166, 0, 2, kRequestPetCommand, {2, 0, 0}},
        {167, 0, 0, kRequestPetCommand, {0, 0, 1}},
        {168, 0, 0, kRequestPetCommand, {0, 0, 2}},
        {170, 0, 0, kRequestUseRequest, {14, 0}},
        {173, 0, 0, kRequestUseRequest, {17, 0}},
        {175, 5, 44, kRequestMoveItem, {14, 44, 5}},
        {178, 1, 45, kRequestMoveItem, {17, 45, 1}},
        {181, 0, 0, kRequestStorageClosed, {}},
        {338, 3, 8, kRequestHookPointBuy, {3, 8}},
        {378, 2, 0, kRequestMapState, {0, 1}},
        {378, 0, 0, kRequestMapState, {0, 3}},
        {379, 1, 0, kRequestMapState, {1, 2}},
        {379, 7, 0, kRequestMapState, {1, 0}},
        {380, 9, 0, kRequestMapState, {2, 9}},
    };
    for (const RequestCase& c : cases) {
        // Cleared for each case, so the first entry belongs to this event. Just that entry is
        // compared, which leaves room for an event that sends more than one request.
        Recorded().requests.clear();
        Dispatch(c.eventId, c.param1, c.param2);
        ASSERT_FALSE(Recorded().requests.empty()) << c.eventId;
        EXPECT_EQ(Recorded().requests[0].request, c.request) << c.eventId;
        ExpectValues(Recorded().requests[0].values, c.values, c.eventId);
    }
}

TEST_F(InterfaceEventDispatchTest, CommandWordsTravelAsTextCommands) {
    const std::pair<int, const char*> cases[] = {{101, "&realm"}, {102, "&sprint"}, {104, "&task"},
                                                 {107, "&afk"},   {109, "&anon"},   {110, "&pray"},
                                                 {112, "&release"}, {113, "&relic"}, {118, "&bind"},
                                                 {120, "&quit"},  {333, "&repair"}, {329, "&gc release"}};
    for (const auto& [eventId, text] : cases) {
        Recorded().textCommands.clear();
        Dispatch(eventId);
        // Exactly one command per event, so a word sent twice fails as well.
        ASSERT_EQ(Recorded().textCommands.size(), 1u) << eventId;
        EXPECT_EQ(Recorded().textCommands[0], text);
    }
}

TEST_F(InterfaceEventDispatchTest, UnknownAndEmptyEventsDoNothing) {
    // The ids include negative ones, gaps between handled events and values beyond them; none may
    // leave a trace in the three outputs.
    for (int eventId : {-1, 0, 99, 174, 183, 300, 536, 9999}) Dispatch(eventId);
    EXPECT_TRUE(Recorded().requests.empty());
    EXPECT_TRUE(Recorded().textCommands.empty());
    EXPECT_TRUE(Recorded().systemLines.empty());
}

TEST_F(InterfaceEventDispatchTest, QueueIsDrainedInOrderAndAnEmptyQueueStillUpdatesTheMaps) {
    Recorded().inZone = true;
    Recorded().zone = 26;
    DispatchInterfaceEvents();
    // The zone comes from the record, while 1200, 3400 and 56 are the fixed position that the
    // recorder's hook supplies. No request goes out, because the map window is hidden and was not
    // reported as shown.
    EXPECT_EQ(Recorded().mapPositions, (std::vector<int>{26, 1200, 3400, 56}));
    EXPECT_TRUE(Recorded().requests.empty());

    m_queue.PushBack(UIEvent{1, 2, 107, 0, 0});
    m_queue.PushBack(UIEvent{1, 2, 120, 0, 0});
    // Window 52 now counts as shown, so the same call that drains the queue also reports the
    // change once, with 101.
    Recorded().shown[52] = true;
    DispatchInterfaceEvents();
    EXPECT_EQ(m_queue.GetCount(), 0u);
    EXPECT_EQ(Recorded().textCommands, (std::vector<std::string>{"&afk", "&quit"}));
    ASSERT_EQ(Recorded().requests.size(), 1u);
    EXPECT_EQ(Recorded().requests[0].request, kRequestMapState);
    EXPECT_EQ(Recorded().requests[0].values.a, 101);

    // No change, no second report; hiding reports 100.
    DispatchInterfaceEvents();
    EXPECT_EQ(Recorded().requests.size(), 1u);
    Recorded().shown[52] = false;
    DispatchInterfaceEvents();
    ASSERT_EQ(Recorded().requests.size(), 2u);
    EXPECT_EQ(Recorded().requests[1].values.a, 100);
}

TEST_F(InterfaceEventDispatchTest, TrainTwiceWithinTheCooldownSendsOnce) {
    Recorded().trainSkillRow = 3;
    Dispatch(135);
    // Nothing counts the timer down in a test, so the second event always falls within the
    // cooldown: it writes the waiting line and sends no request.
    Dispatch(135);
    ASSERT_EQ(Recorded().requests.size(), 1u);
    EXPECT_EQ(Recorded().requests[0].request, kRequestTrain);
    EXPECT_EQ(Recorded().requests[0].values.a, 3);
    EXPECT_EQ(Session().controlTimers.interaction, 1000);
    EXPECT_EQ(Recorded().systemLines, (std::vector<std::string>{"You must wait one more second to interact again!"}));
}

TEST_F(InterfaceEventDispatchTest, TrainPicksSkillRealmOrChampion) {
    struct Case {
        int skill, realm, champion;
        WindowRequest request;
        WindowRequestValues values;
    };
    const Case cases[] = {{2, 5, 300, kRequestTrain, {2}},
                          {-1, 5, 300, kRequestTrain, {105}},
                          {-1, -1, 2 * 256 + 7, kRequestTrainChampion, {2, 4, 7}}};
    for (const Case& c : cases) {
        // Each successful train starts the cooldown, so without this the next case would be
        // refused.
        Session().controlTimers.interaction = 0;
        Recorded().requests.clear();
        Recorded().trainSkillRow = c.skill;
        Recorded().trainRealmRow = c.realm;
        Recorded().championSelection = c.champion;
        Dispatch(135);
        ASSERT_EQ(Recorded().requests.size(), 1u);
        EXPECT_EQ(Recorded().requests[0].request, c.request);
        ExpectValues(Recorded().requests[0].values, c.values, 135);
    }
    Session().controlTimers.interaction = 0;
    Recorded().requests.clear();
    // With nothing selected, neither train event sends a request, and the cooldown must not start
    // either.
    Recorded().trainSkillRow = Recorded().trainRealmRow = Recorded().championSelection = -1;
    Dispatch(135);
    Dispatch(136);
    EXPECT_TRUE(Recorded().requests.empty());
    EXPECT_EQ(Session().controlTimers.interaction, 0);

    Recorded().trainRealmRow = 2;
    Dispatch(136);
    ASSERT_EQ(Recorded().requests.size(), 1u);
    // Event 136 sends realm row 2 as 50 + 2 = 52.
    ExpectValues(Recorded().requests[0].values, {9, 52}, 136);
}

TEST_F(InterfaceEventDispatchTest, SlotInteractMapsTheSlotAndStartsItsCooldown) {
    Dispatch(138, 0, 2);
    Dispatch(138, 0, 2);
    ASSERT_EQ(Recorded().requests.size(), 1u);
    EXPECT_EQ(Recorded().requests[0].request, kRequestInteract);
    // Slot 2 becomes 12 through the slot map. This cooldown is 200, shorter than the 1000 for
    // training, and it swallows the second event.
    EXPECT_EQ(Recorded().requests[0].values.a, 12);
    EXPECT_EQ(Session().controlTimers.interaction, 200);
}

TEST_F(InterfaceEventDispatchTest, MerchantBuyAsksWhenTheItemIsUnusable) {
    // A first parameter of 151 is ignored, while 150 is still accepted and sent as the second
    // value. The accepted purchase also cancels the drag once.
    Dispatch(137, 151, 4);
    EXPECT_TRUE(Recorded().requests.empty());
    Dispatch(137, 150, 4);
    ASSERT_EQ(Recorded().requests.size(), 1u);
    ExpectValues(Recorded().requests[0].values, {4, 150}, 137);
    EXPECT_EQ(Recorded().drags, 1);

    Recorded().merchantUsable = false;
    Dispatch(137, 3, 9);
    // The count stays at 1: instead of buying, the dispatcher stores a pending question that keeps
    // the item, 9, and the first parameter, 3, for the answer.
    EXPECT_EQ(Recorded().requests.size(), 1u);
    EXPECT_EQ(PendingConfirmationContext().requestKind, kBuyUnusableItemQuestion);
    EXPECT_EQ(PendingConfirmationContext().object, 9);
    EXPECT_EQ(PendingConfirmationContext().value1, 3);
    // The pending question is not part of the recorder, so it would otherwise remain for later
    // tests.
    ClearConfirmation();
}

TEST_F(InterfaceEventDispatchTest, SelfRepairCraftSalvageNeedAnInventorySlot) {
    // Inventory index 11 is sent as item slot 22 through the slot map, and the first value, 100 to
    // 102, tells the three actions apart.
    CurrentDescribedSelection() = {kDescribedInventory, 11};
    Dispatch(130);
    Dispatch(131);
    Dispatch(132);
    ASSERT_EQ(Recorded().requests.size(), 3u);
    ExpectValues(Recorded().requests[0].values, {100, 22}, 130);
    ExpectValues(Recorded().requests[1].values, {101, 22}, 131);
    ExpectValues(Recorded().requests[2].values, {102, 22}, 132);
    EXPECT_EQ(Recorded().systemLines,
              (std::vector<std::string>{"Attempting to self-repair your Oak Bow", "Attempting to self-craft your Oak Bow",
                                        "Attempting to self-salvage your Oak Bow"}));
    // Index 5 lies in a gap of the slot map, so no item slot exists and nothing is sent.
    CurrentDescribedSelection() = {kDescribedInventory, 5};
    Dispatch(130);
    EXPECT_EQ(Recorded().requests.size(), 3u);
}

TEST_F(InterfaceEventDispatchTest, DescribeEventsSetTheDescribedSelectionAndUseEventsReadIt) {
    Dispatch(140, 0, 17);
    EXPECT_EQ(CurrentDescribedSelection().kind, kDescribedMerchantItem);
    EXPECT_EQ(CurrentDescribedSelection().index, 17);
    // This event carries the index in its first parameter, whereas event 140 above carries it in
    // the second.
    Dispatch(287, 8, 3);
    EXPECT_EQ(CurrentDescribedSelection().kind, kDescribedListedAbility);
    EXPECT_EQ(CurrentDescribedSelection().index, 8);

    // Index 41 maps to itself. Requests and chat lines are recorded in separate lists, so the
    // three request events can be dispatched before the two chat events without affecting either
    // check.
    CurrentDescribedSelection() = {kDescribedInventory, 41};
    Dispatch(390);
    Dispatch(392);
    Dispatch(394);
    Dispatch(391);
    Dispatch(393);
    ASSERT_EQ(Recorded().requests.size(), 3u);
    ExpectValues(Recorded().requests[0].values, {41, 1}, 390);
    ExpectValues(Recorded().requests[1].values, {41, 2}, 392);
    ExpectValues(Recorded().requests[2].values, {1, 41}, 394);
    EXPECT_EQ(Recorded().chatLines, (std::vector<std::string>{"/use 5 41", "/use2 5 41"}));

    // The same index no longer names an inventory slot. The request still goes out, but with the
    // value for no slot.
    CurrentDescribedSelection() = {kDescribedMerchantItem, 41};
    Recorded().requests.clear();
    Dispatch(390);
    ASSERT_EQ(Recorded().requests.size(), 1u);
    EXPECT_EQ(Recorded().requests[0].values.a, kNoItemSlot);
}

// A docked or quick-bar slot's describe event (kind, then index) asks for
// the description and remembers the object; asked again while the
// description is up, it closes the window and forgets it. A request refused
// by the one-second guard remembers nothing.
TEST_F(InterfaceEventDispatchTest, SlotDescribeEventTogglesTheDescription) {
    // Static, so the hook can reach it without a capture; it is cleared because it outlives a
    // single run of the test.
    static std::vector<std::pair<int, int>> delves;
    delves.clear();
    // The recorder does not cover the dialog hooks, so the test saves them and puts them back
    // itself.
    const DialogHooks saved = Dialogs();
    Dialogs().sendDelveRequest = [](int kind, int index) { delves.emplace_back(kind, index); };
    // SetUp resets the interaction timer but not this one, so the test clears it at both ends.
    Session().controlTimers.delve = 0;
    Dispatch(289, 9, 41);
    EXPECT_EQ(delves.size(), 1u);
    EXPECT_EQ(CurrentDescribedSelection().kind, kDescribedInventory);
    EXPECT_EQ(CurrentDescribedSelection().index, 41);

    // Marks the description window as shown, which turns the next identical event into a close.
    Recorded().shown[26] = true;
    Dispatch(289, 9, 41);
    EXPECT_EQ(delves.size(), 1u) << "no second request";
    EXPECT_FALSE(Recorded().shown[26]);
    EXPECT_EQ(CurrentDescribedSelection().index, -1);

    // The timer started by the first request is still running, because closing the description did
    // not reset it.
    Dispatch(289, 9, 42);
    EXPECT_EQ(delves.size(), 1u) << "the guard runs";
    EXPECT_EQ(CurrentDescribedSelection().index, -1);
    Dialogs() = saved;
    Session().controlTimers.delve = 0;
}

TEST_F(InterfaceEventDispatchTest, QuiverDumpDropsFilledSlotsOrSaysNoneRemain) {
    Dispatch(179);
    EXPECT_TRUE(Recorded().requests.empty());
    EXPECT_EQ(Recorded().systemLines, (std::vector<std::string>{"No arrows remain in your quiver."}));
    // The record counts quiver slots from 0 and the client from 14, so entries 1 and 3 are sent as
    // slots 15 and 17.
    Recorded().quiverFilled[1] = 1;
    Recorded().quiverFilled[3] = 1;
    Dispatch(179);
    ASSERT_EQ(Recorded().requests.size(), 2u);
    ExpectValues(Recorded().requests[0].values, {1, 15, 0}, 179);
    ExpectValues(Recorded().requests[1].values, {1, 17, 0}, 179);
    EXPECT_EQ(Recorded().systemLines.back(), "All arrows from your quiver have been dropped on the ground.");
}

TEST_F(InterfaceEventDispatchTest, ChampionAbilityDescriptionNeedsASelection) {
    // A selection of 256 sends nothing, while 2 * 256 + 3 = 515 is sent as 515 - 257 = 258.
    Recorded().championSelection = 256;
    Dispatch(431);
    EXPECT_TRUE(Recorded().requests.empty());
    Recorded().championSelection = 2 * 256 + 3;
    Dispatch(431);
    ASSERT_EQ(Recorded().requests.size(), 1u);
    ExpectValues(Recorded().requests[0].values, {153, 2 * 256 + 3 - 257}, 431);
}

TEST_F(InterfaceEventDispatchTest, RealmBonusesOnlyUnderTheirRules) {
    for (int rule : {0, 1, 2, 3, 4, 5}) {
        Recorded().requests.clear();
        Recorded().serverRule = rule;
        Dispatch(381);
        // Under rules 0, 2 and 5 the bonuses are requested first; the notice that the maps were
        // seen is sent under all six rules and comes last.
        const bool allowed = rule == 0 || rule == 2 || rule == 5;
        ASSERT_EQ(Recorded().requests.size(), allowed ? 2u : 1u) << rule;
        if (allowed) {
            EXPECT_EQ(Recorded().requests[0].request, kRequestRealmBonuses);
        }
        EXPECT_EQ(Recorded().requests.back().request, kRequestWarMapsSeen);
    }
}

TEST_F(InterfaceEventDispatchTest, RealmWarMapToggleClosesOrSwitches) {
    // The player's realm differs from the frontier's, so window 50 shows that the zone decides and
    // not the player.
    Recorded().realm = 1;
    Recorded().inZone = true;
    Recorded().zone = 168;  // realm 2's frontier
    ToggleRealmWarMap();
    EXPECT_TRUE(Recorded().shown[50]);

    // The open map is this frontier's: the toggle closes it and opens none.
    ToggleRealmWarMap();
    EXPECT_FALSE(Recorded().shown[48] || Recorded().shown[49] || Recorded().shown[50]);

    // Another map open: switch to the frontier's.
    Recorded().shown[48] = true;
    ToggleRealmWarMap();
    EXPECT_FALSE(Recorded().shown[48]);
    EXPECT_TRUE(Recorded().shown[50]);

    // Outside the frontiers the player's own realm; none without a player.
    Recorded().shown.clear();
    // Zone 26 is no frontier, so realm 1 selects window 49.
    Recorded().zone = 26;
    ToggleRealmWarMap();
    EXPECT_TRUE(Recorded().shown[49]);
    Recorded().shown.clear();
    Recorded().realm = 0;
    ToggleRealmWarMap();
    EXPECT_FALSE(Recorded().shown[48] || Recorded().shown[49] || Recorded().shown[50]);

    for (int rule : {1, 3}) {
        Recorded().realm = 1;
        Recorded().serverRule = rule;
        Recorded().windowCalls.clear();
        ToggleRealmWarMap();
        // An empty call list is stricter than a hidden window: under these rules the toggle may
        // not even ask to hide one.
        EXPECT_TRUE(Recorded().windowCalls.empty()) << rule;
    }
}

TEST_F(InterfaceEventDispatchTest, WindowTogglesAndHelp) {
    Dispatch(116);
    EXPECT_TRUE(Recorded().shown[60]);
    Dispatch(116);
    EXPECT_FALSE(Recorded().shown[60]);
    Dispatch(117);
    EXPECT_TRUE(Recorded().shown[20]);
    Dispatch(115);
    EXPECT_TRUE(Recorded().shown[53]);
    Dispatch(389);
    EXPECT_TRUE(Recorded().shown[54]);
    Dispatch(111);
    EXPECT_EQ(Recorded().helpTopics, (std::vector<std::string>{"Help|Help"}));
    // Event 330 closes an open window 45 and must not send a text command with it.
    Recorded().shown[45] = true;
    Dispatch(330);
    EXPECT_FALSE(Recorded().shown[45]);
    EXPECT_TRUE(Recorded().textCommands.empty());
}

TEST_F(InterfaceEventDispatchTest, SetTitleSendsTheSelectedTitle) {
    static int sends = 0;
    sends = 0;
    // Replaces one hook on top of the recorder's; the recorder's destructor restores the whole
    // table, so no cleanup is needed here.
    WindowActions().sendSelectedTitle = [] { ++sends; };
    Dispatch(388);
    EXPECT_EQ(sends, 1);
    EXPECT_TRUE(Recorded().chatLines.empty()) << "the title call sends the line itself";
}

TEST_F(InterfaceEventDispatchTest, GroupMemberTargetingIsRefusedWhileDead) {
    Dispatch(122);
    Dispatch(129);
    EXPECT_EQ(Recorded().groupTargets, 2);
    // The two targets counted so far came from a living player; from here the count must stay at
    // 2.
    WindowActions().playerDead = [] { return true; };
    Dispatch(125);
    EXPECT_EQ(Recorded().groupTargets, 2);
}

}  // namespace

// The request holds target, source and amount. The target is the page's first slot plus the page
// slot, so 3 gives 110 + 3 = 113. The source goes through the slot map for an inventory item, as 2
// becomes 12, and is offset by the page start for a storage item, as 7 becomes 117. A source or
// target without a valid slot sends nothing.
TEST_F(InterfaceEventDispatchTest, DropOnAStorageSlotMovesTheDraggedItemThere) {
    const struct {
        const char* what;
        int dragKind;
        int dragIndex;
        int amount;
        int pageSlot;
        bool moves;
        WindowRequestValues values;
    } cases[] = {
        {"a backpack item", 5, 40, 0, 3, true, {113, 40, 0}},
        {"part of a weapon slot's stack", 5, 2, 4, 0, true, {110, 12, 4}},
        {"a worn item", 5, 25, 0, 39, true, {149, 36, 0}},
        {"a storage item", 27, 7, 0, 12, true, {122, 117, 0}},
        {"a storage item past the page", 27, 40, 0, 12, false, {}},
        {"an unmapped inventory slot", 5, 85, 0, 12, false, {}},
        {"a quiver item", 42, 14, 0, 12, false, {}},
        {"nothing dragged", 0, -1, 0, 12, false, {}},
        {"the slot past the page", 5, 40, 0, 40, false, {}},
        {"a negative slot", 5, 40, 0, -1, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The record lasts for the whole test, so the counters start from zero for each case to
        // make the exact counts below hold.
        Recorded().requests.clear();
        Recorded().modalFlags = 0;
        Recorded().storageClears = 0;
        Recorded().dragKind = c.dragKind;
        Recorded().dragIndex = c.dragIndex;
        Dispatch(180, c.amount, c.pageSlot);
        EXPECT_EQ(Recorded().storageClears, 1) << "the storage selection is cleared in every case";
        if (!c.moves) {
            EXPECT_TRUE(Recorded().requests.empty());
            EXPECT_EQ(Recorded().modalFlags, 0);
            continue;
        }
        ASSERT_EQ(Recorded().requests.size(), 1u);
        EXPECT_EQ(Recorded().requests[0].request, kRequestMoveItem);
        ExpectValues(Recorded().requests[0].values, c.values, 180);
        EXPECT_EQ(Recorded().modalFlags, 1);
    }
    // The house vault's page starts at slot 150.
    Recorded().requests.clear();
    Recorded().storageFirst = 150;
    Recorded().storageCount = 100;
    Recorded().dragKind = 27;
    Recorded().dragIndex = 99;
    // The larger page makes slots 60 and 99 valid, and the new start gives 150 + 60 = 210 and 150
    // + 99 = 249.
    Dispatch(180, 0, 60);
    ASSERT_EQ(Recorded().requests.size(), 1u);
    ExpectValues(Recorded().requests[0].values, {210, 249, 0}, 180);
}
