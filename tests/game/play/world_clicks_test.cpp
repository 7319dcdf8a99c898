/*
 * Drives clicks and the open key from a ready-made pick to the requests they cause. Each test
 * builds objects in the game object table, passes a pick to ActOnWorldClick or InteractWithPicked,
 * and compares what the installed hooks wrote to one shared log. The log keeps the order of the
 * calls, so the comparisons also check sequence. Targets, timers and the pending question are read
 * from the session and the confirmation context instead. The hooks, records and table are global,
 * so SetUp installs them and TearDown puts them back for the next test.
 */
#include "engine/core/scene/ni_node.h"
#include "game/play/dialogs/confirmations.h"
#include "game/play/input/interface_hooks.h"
#include "game/play/input/key_states.h"
#include "game/play/player/world_clicks.h"
#include "game/play/setup/play_start.h"
#include "game/state/notices/service_hooks.h"
#include "game/state/notices/system_line.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/doors/door_states.h"
#include "game/world/keeps/keep_records.h"
#include "game/world/picking/pick_classify.h"
#include "platform/window/key_state.h"
#include "tests/support/fresh_player_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the installed hooks were asked to do, in order.
struct Sent {
    std::vector<std::string> calls;
    std::vector<std::string> lines;
    int dragSlot = 0;
    int dragKind = -1;
    bool online = true;
};
// The hook lambdas capture nothing, so they reach the log and the drag and online settings through
// this one static.
Sent& Record() {
    static Sent sent;
    return sent;
}
void Log(const std::string& call) { Record().calls.push_back(call); }

class WorldClicks : public ::testing::Test {
protected:
    void SetUp() override {
        InitGameObjectTable();
        // Emptied before the hooks are installed, so no calls, dragged item or offline setting
        // carry over from an earlier test.
        Record() = Sent{};
        FreshPlayerSession();
        Session().records.state = &state_;
        Session().records.motion = &motion_;
        ClearConfirmation();
        ServiceHooks& service = Service();
        service.useDoor = [](int door, int value) { Log("use door " + std::to_string(door) + " " + std::to_string(value)); };
        service.passZoneDoor = [](int door, int state) {
            Log("zone door " + std::to_string(door) + " " + std::to_string(state));
        };
        service.interact = [](int id) { Log("interact " + std::to_string(id)); };
        service.sendGroundTarget = [](float x, float y, float z) {
            Log("ground target " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)) +
                " " + std::to_string(static_cast<int>(z)));
        };
        service.giveItem = [](int to, int slot, int value) {
            Log("give " + std::to_string(to) + " " + std::to_string(slot) + " " + std::to_string(value));
        };
        service.sendTarget = [](int slot, int value) {
            Log("target " + std::to_string(slot) + " " + std::to_string(value));
        };
        service.online = [] { return Record().online; };
        InterfaceHooks& ui = Interface();
        // The kind goes out through the pointer and the slot is the return value. The drag stays
        // as set until a test changes it, so several clicks can use the same dragged item.
        ui.draggedObject = [](int* kind) {
            *kind = Record().dragKind;
            return Record().dragSlot;
        };
        ui.setModalFlag = [](int value) { Log("modal " + std::to_string(value)); };
        service.keepPieceRequest = [](int piece, int keep, int a, int b) {
            Log("keep piece " + std::to_string(piece) + " " + std::to_string(keep) + " " + std::to_string(a) + " " +
                std::to_string(b));
        };
        service.houseRequest = [](int number, int kind) {
            Log("house " + std::to_string(number) + " " + std::to_string(kind));
        };
        service.placeOnMarker = [](int slot, int high, int low) {
            Log("marker " + std::to_string(slot) + " " + std::to_string(high) + " " + std::to_string(low));
        };
        SetSystemLineSink([](const char* text) { Record().lines.emplace_back(text); });
    }
    void TearDown() override {
        FreeGameObjectTable();
        // The session holds pointers to this fixture's state and motion, so they are dropped
        // before those members are destroyed.
        Session().records = PlayerRecords{};
        FreshPlayerSession();
        Service() = ServiceHooks{};
        Interface() = InterfaceHooks{};
        SetSystemLineSink(nullptr);
        ReleaseAllKeys();
    }

    // Only x is set, which is enough for the tests that compare distances. The returned table id
    // is what targets and links use, while serverId is the number that appears in requests.
    std::int32_t Make(std::int16_t kind, float x, std::uint32_t serverId) {
        const std::int32_t id = CreateGameObject(kind);
        GameObject& object = GetGameObject(id);
        object.x = x;
        object.serverId = serverId;
        MarkGameObjectInUse(id);
        return id;
    }
    static ClickRecord Click(int kind) {
        ClickRecord click;
        click.regionId = 30;
        click.kind = kind;
        return click;
    }
    static WorldPick Pick(int kind, int number) {
        WorldPick pick;
        pick.kind = kind;
        pick.number = number;
        return pick;
    }

    PlayerState state_;
    PlayerMotion motion_;
};

// The rows test the ends of each range: 0 to 3 add 10, 10 to 25 add 11, and 40 to 79 and 500 to
// 504 stay as they are. The slots in the gaps and negative ones give -1.
TEST_F(WorldClicks, BackpackSlotsMapToItemSlots) {
    const int cases[][2] = {{0, 10},  {3, 13},  {4, -1},  {9, -1},  {10, 21},   {25, 36},  {26, -1},
                            {40, 40}, {79, 79}, {80, -1}, {499, -1}, {500, 500}, {504, 504}, {505, -1}, {-1, -1}};
    for (const auto& c : cases) EXPECT_EQ(BackpackItemSlot(c[0]), c[1]) << c[0];
}

// Figures and models are looked up by separate handles: 11 is a figure here, so asking for model
// 11 finds nothing. Handle 0 must find nothing too, or objects without a figure would match it.
TEST_F(WorldClicks, PickedFiguresOnlyGiveObjectsThatCanBeSelected) {
    const std::int32_t plain = Make(kCreatureKind, 10.0f, 5);
    GetGameObject(plain).figureId = 11;
    const std::int32_t hidden = Make(kCreatureKind, 10.0f, 6);
    GetGameObject(hidden).figureId = 12;
    GetGameObject(hidden).hiddenState = 1;
    const std::int32_t unselectable = Make(kCreatureKind, 10.0f, 7);
    GetGameObject(unselectable).figureId = 13;
    GetGameObject(unselectable).displayState = -1;
    const std::int32_t chest = Make(kGroundObjectKind, 10.0f, 8);
    GetGameObject(chest).modelHandle = 21;

    EXPECT_EQ(ObjectOfPickedFigure(11), plain);
    EXPECT_EQ(ObjectOfPickedFigure(12), 0);
    EXPECT_EQ(ObjectOfPickedFigure(13), 0);
    EXPECT_EQ(ObjectOfPickedFigure(0), 0);
    EXPECT_EQ(ObjectOfPickedModel(21), chest);
    EXPECT_EQ(ObjectOfPickedModel(11), 0);
    // Read at the time of the lookup: the same hidden object that gave 0 above is now found.
    Service().privileged = [] { return true; };
    EXPECT_EQ(ObjectOfPickedFigure(12), hidden);
}

TEST_F(WorldClicks, TheOpenKeyTargetsThePickedObjectAndUsesDoors) {
    const std::int32_t chest = Make(kGroundObjectKind, 10.0f, 8);
    GetGameObject(chest).modelHandle = 21;
    // Choosing a target from the open key first clears the old one and then sends the new one,
    // hence two target calls.
    EXPECT_TRUE(InteractWithPicked(Pick(kPickItem, 21)));
    EXPECT_EQ(Session().selection.currentTarget, chest);
    EXPECT_EQ(Record().calls, (std::vector<std::string>{"target 0 0", "target 1 1"}));

    // Zone doors go to the service and end there; the target stays.
    Record().calls.clear();
    // The leading digits choose the state sent and the rest is the door: 910000042 is door 42 with
    // state 0, and 900000043 is door 43 with state 1.
    EXPECT_TRUE(InteractWithPicked(Pick(kPickDoor, 910000042)));
    EXPECT_TRUE(InteractWithPicked(Pick(kPickDoor, 900000043)));
    EXPECT_EQ(Record().calls, (std::vector<std::string>{"zone door 42 0", "zone door 43 1"}));

    // A plain door is used; the nearer of its two ground objects is chosen.
    const std::int32_t farLever = Make(kGroundObjectKind, 900.0f, 9);
    // The far lever is made first, so taking the first object bound to the door would fail the
    // test. The unbound object at 50 is closer than either and must be passed over.
    GetGameObject(farLever).doorId = 5001002;
    const std::int32_t nearLever = Make(kGroundObjectKind, -300.0f, 10);
    GetGameObject(nearLever).doorId = 5001002;
    Make(kGroundObjectKind, 50.0f, 11);  // bound to no door
    Record().calls.clear();
    EXPECT_TRUE(InteractWithPicked(Pick(kPickDoor, 5001002)));
    // Only the first call is compared: the door has to be used before anything is sent for the
    // lever that becomes the target.
    EXPECT_EQ(Record().calls.front(), "use door 5001002 1");
    EXPECT_EQ(Session().selection.currentTarget, nearLever);

    // Offline the door toggles here.
    Record().online = false;
    const int before = LastDoorStateCall().calls;
    // No request can be sent, so the door state is changed directly, with -1 as the state for a
    // toggle. The call counter is compared with its earlier value because it may already hold
    // calls.
    InteractWithPicked(Pick(kPickDoor, 5001003));
    EXPECT_EQ(LastDoorStateCall().calls, before + 1);
    EXPECT_EQ(LastDoorStateCall().doorId, 5001003);
    EXPECT_EQ(LastDoorStateCall().state, -1);

    // Nothing found, or a dead player: nothing happens.
    Session().selection.currentTarget = 0;
    EXPECT_FALSE(InteractWithPicked(Pick(kPickTerrain, 0)));
    state_.dead = 1;
    Record().calls.clear();
    // The same pick succeeded at the start of the test, so only the dead flag can be the reason
    // for the refusal.
    EXPECT_FALSE(InteractWithPicked(Pick(kPickItem, 21)));
    EXPECT_TRUE(Record().calls.empty());
}

// The first click talks and starts the interaction timer. The second finds it still running, so it
// only writes the waiting line.
TEST_F(WorldClicks, ARightClickTalksOnceASecondAndWaitsOtherwise) {
    const std::int32_t trader = Make(kCreatureKind, 10.0f, 77);
    GetGameObject(trader).figureId = 11;
    ActOnWorldClick(Click(kRightClick), Pick(kPickFigure, 11), 0);
    ActOnWorldClick(Click(kRightClick), Pick(kPickFigure, 11), 0);
    EXPECT_EQ(Session().selection.currentTarget, trader);
    int talks = 0;
    // The log also holds the target calls of both clicks, so the talks are counted instead of
    // comparing the whole list.
    for (const std::string& call : Record().calls) talks += call == "interact 77" ? 1 : 0;
    EXPECT_EQ(talks, 1);
    EXPECT_EQ(Record().lines, (std::vector<std::string>{"You must wait one more second to interact again!"}));
    // Nothing in this test advances time, so the timer is emptied by hand.
    Session().controlTimers.interaction = 0;  // a second later
    ActOnWorldClick(Click(kRightDoubleClick), Pick(kPickFigure, 11), 0);
    EXPECT_EQ(Record().calls.back(), "interact 77");

    // Other players are not talked to by a right click.
    const std::int32_t other = Make(kPlayerFigureKind, 10.0f, 78);
    GetGameObject(other).figureId = 14;
    // Emptied again so that the silence that follows comes from the object being a player and not
    // from the wait.
    Session().controlTimers.interaction = 0;
    Record().calls.clear();
    ActOnWorldClick(Click(kRightClick), Pick(kPickFigure, 14), 0);
    EXPECT_TRUE(Record().calls.empty());
    EXPECT_EQ(Session().selection.currentTarget, trader);
}

TEST_F(WorldClicks, ALeftClickTargetsAndHandsOverOrOffersToDropTheDraggedItem) {
    const std::int32_t friendly = Make(kPlayerFigureKind, 10.0f, 40);
    GetGameObject(friendly).figureId = 15;
    ActOnWorldClick(Click(kLeftClick), Pick(kPickFigure, 15), 0);
    EXPECT_EQ(Session().selection.currentTarget, friendly);
    // A left click sends the new target without the clearing call that the open key sends first.
    EXPECT_EQ(Record().calls, (std::vector<std::string>{"target 1 1"}));

    // A dragged backpack item is handed to the one clicked.
    Record().dragKind = kBackpackDragKind;
    Record().dragSlot = 12;
    Record().calls.clear();
    ActOnWorldClick(Click(kLeftClick), Pick(kPickFigure, 15), 0);
    // The receiver is the server id plus 1000, so 40 becomes 1040. Drag slot 12 lies in the range
    // that adds 11, so item slot 23 is given. The modal flag is raised before the item is sent.
    EXPECT_EQ(Record().calls, (std::vector<std::string>{"target 1 1", "modal 1", "give 1040 23 0"}));

    // Dropped on nothing, the player is asked first.
    Record().calls.clear();
    ActOnWorldClick(Click(kLeftClick), Pick(kPickNothing, 0), 0);
    EXPECT_TRUE(Record().calls.empty());
    // Nothing is sent yet: the question only remembers item slot 23, again from drag slot 12.
    EXPECT_EQ(PendingConfirmationContext().requestKind, kDropItemQuestion);
    EXPECT_EQ(PendingConfirmationContext().object, 23);

    // An item of slot 40..79 dragged onto a door is used on it.
    Record().dragSlot = 45;
    ActOnWorldClick(Click(kLeftClick), Pick(kPickDoor, 5001002), 0);
    // Slot 45 maps to itself and takes the place of the 1 that the open key sends when it uses a
    // door.
    EXPECT_EQ(Record().calls, (std::vector<std::string>{"use door 5001002 45"}));
}

TEST_F(WorldClicks, ALeftClickOnWaterSetsTheGroundTargetButTerrainOnlyFromACheckedSeat) {
    WorldPick water = Pick(kPickWater, 0);
    water.x = 1200.0f;
    water.y = 3400.0f;
    water.z = -20.0f;
    ActOnWorldClick(Click(kLeftClick), water, 0);
    // The target is set one unit above the picked point, -20 + 1 = -19, and the same raised height
    // is kept in the session.
    EXPECT_EQ(Record().calls, (std::vector<std::string>{"ground target 1200 3400 -19"}));
    EXPECT_EQ(Record().lines, (std::vector<std::string>{"Your ground target has been set."}));
    EXPECT_FLOAT_EQ(Session().groundTarget.z, -19.0f);
    EXPECT_EQ(Session().groundTarget.markerCountdown, kGroundTargetMarkerMs);

    Record().calls.clear();
    // A copy that differs only in kind, so the refusal below depends on terrain and not on the
    // position.
    WorldPick ground = water;
    ground.kind = kPickTerrain;
    ActOnWorldClick(Click(kLeftClick), ground, 0);
    EXPECT_TRUE(Record().calls.empty());

    const std::int32_t own = Make(kPlayerFigureKind, 0.0f, 1);
    const std::int32_t boat = Make(kGroundObjectKind, 0.0f, 2);
    // Three links make the seat count: the player's state names the own object, that object names
    // its vehicle, and the vehicle has its seat check set. The same terrain click is then
    // accepted.
    GetGameObject(boat).seatCheck = 1;
    GetGameObject(own).vehicleId = static_cast<std::int16_t>(boat);
    state_.ownObjectId = own;
    ActOnWorldClick(Click(kLeftClick), ground, 0);
    EXPECT_EQ(Record().calls, (std::vector<std::string>{"ground target 1200 3400 -19"}));
}

TEST_F(WorldClicks, AKeepPieceClickedTargetsItsObjectAndAMarkerTakesTheDraggedItem) {
    const std::int32_t gate = Make(kGroundObjectKind, 10.0f, 90);
    KeepRecord& keep = GetKeepRecord(2);
    keep.root = new NiNode();
    keep.pieces[5].node = new NiNode();
    keep.pieces[5].objectId = gate;
    // The number is 30000 + 100 * keep + piece, so 30205 is piece 5 of keep 2.
    ActOnWorldClick(Click(kLeftClick), Pick(kPickStructure, 30205), 0);  // keep 2, piece 5
    EXPECT_EQ(Session().selection.currentTarget, gate);
    // Cleared before the clicks that must find nothing, or the gate would still be the target and
    // hide a wrong result.
    Session().selection.currentTarget = 0;
    ActOnWorldClick(Click(kLeftClick), Pick(kPickStructure, 30206), 0);  // an empty piece slot
    EXPECT_EQ(Session().selection.currentTarget, 0);
    ActOnWorldClick(Click(kLeftClick), Pick(kPickStructure, 10007), 0);  // a house lot is no keep piece
    EXPECT_EQ(Session().selection.currentTarget, 0);
    // Keep records are shared and TearDown does not reset them, so the test empties the ones it
    // filled.
    keep.pieces[5] = KeepPiece{};
    keep.root = nullptr;

    Record().dragKind = kBackpackDragKind;
    Record().dragSlot = 41;
    Record().calls.clear();
    ActOnWorldClick(Click(kLeftClick), Pick(kPickMarker, 12345), 0);
    // The marker number splits at the thousands: 12345 gives 12 and 345. Slot 41 maps to itself,
    // and since the marker takes the item, no drop question is asked.
    EXPECT_EQ(Record().calls, (std::vector<std::string>{"modal 1", "marker 41 12 345"}));
    EXPECT_NE(PendingConfirmationContext().requestKind, kDropItemQuestion);
}

TEST_F(WorldClicks, ShiftClicksAskAboutLotsKeepPiecesMarkersAndHookPoints) {
    const std::int32_t gate = Make(kGroundObjectKind, 10.0f, 90);
    KeepRecord& keep = GetKeepRecord(3);
    keep.root = new NiNode();
    keep.pieces[7].node = new NiNode();
    keep.pieces[7].objectId = gate;
    keep.keepNumber = 0x0150;  // high byte 1, low byte 80

    // A left click asks with 1 and a right click with 0. The whole keep number is sent: 0x0150 is
    // 336 and 0x0482 is 1154. The two clicks made with 0x0282 send nothing, so five clicks leave
    // three requests.
    ActOnWorldClick(Click(kLeftClick), Pick(kPickStructure, 30307), kModifierShift);
    ActOnWorldClick(Click(kRightClick), Pick(kPickStructure, 30307), kModifierShift);
    keep.keepNumber = 0x0282;  // low byte 130, high byte 2: no requests
    ActOnWorldClick(Click(kLeftClick), Pick(kPickStructure, 30307), kModifierShift);
    ActOnWorldClick(Click(kRightClick), Pick(kPickStructure, 30307), kModifierShift);
    keep.keepNumber = 0x0482;  // high byte 4 takes them again
    ActOnWorldClick(Click(kLeftClick), Pick(kPickStructure, 30307), kModifierShift);
    EXPECT_EQ(Record().calls,
              (std::vector<std::string>{"keep piece 7 336 1 0", "keep piece 7 336 0 0", "keep piece 7 1154 1 0"}));
    EXPECT_EQ(Session().selection.currentTarget, 0);  // Shift asks, it does not target
    keep.pieces[7] = KeepPiece{};
    keep.root = nullptr;

    Record().calls.clear();
    // Lot 10005 and lot 20005 both name house 5, but the leading digit changes the kind from 2 to
    // 8. A marker sends only its thousands, 12, with kind 0.
    for (const int lot : {10005, 20005}) ActOnWorldClick(Click(kRightClick), Pick(kPickStructure, lot), kModifierShift);
    ActOnWorldClick(Click(kRightClick), Pick(kPickMarker, 12345), kModifierShift);
    // The last two digits of 4200 + hook choose the kind and the rest is house 42. The values lie
    // on the edges of the groups: 4 gives 6, 5 and 8 give 5, 9 and 14 give 3, 15 and 19 give 4.
    for (const int hook : {4, 5, 8, 9, 14, 15, 19})
        ActOnWorldClick(Click(kRightClick), Pick(kPickItemHookPoint, 4200 + hook), kModifierShift);
    // A hook point also clears the target.
    std::vector<std::string> asked;
    int clears = 0;
    // The clearing calls are mixed in with the requests, so they are counted apart. Seven hook
    // points give seven clears, and the lots and the marker add none.
    for (const std::string& call : Record().calls) {
        if (call == "target 0 0")
            ++clears;
        else
            asked.push_back(call);
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"house 5 2", "house 5 8", "house 12 0", "house 42 6", "house 42 5",
                                               "house 42 5", "house 42 3", "house 42 3", "house 42 4", "house 42 4"}));
    EXPECT_EQ(clears, 7);

    // Without Shift a right click on a lot talks to nobody.
    Record().calls.clear();
    ActOnWorldClick(Click(kRightClick), Pick(kPickStructure, 10005), 0);
    EXPECT_TRUE(Record().calls.empty());
}

}  // namespace
