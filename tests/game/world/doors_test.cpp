// Doors and animated scenery: node names, the walk that collects them, the
// door table and its frame-by-frame play.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/extra/ni_string_extra_data.h"
#include "game/world/doors/door_collect.h"
#include "game/world/doors/door_names.h"
#include "game/world/doors/door_states.h"
#include "game/world/doors/door_table.h"
#include "game/world/kinds/city_world_kind.h"
#include "game/world/kinds/indoor_worlds.h"
#include "game/world/scene/node_names.h"
#include "tests/game/world/city_fixture.h"

namespace {

using namespace city_fixture;

TEST(DoorNames, NamesGiveKindNumbersFramesAndDistances) {
    struct Case {
        const char* name;
        DoorNodeKind kind;
        int number;
        bool whole;
        int wholeId;
        int frames;       // -1: not in the name
        int middle;       // -1: not in the name
        int distance;     // -1: not in the name
        bool taken;
    };
    // The word is followed by a three-digit number, so "anim0052" is number 5. A whole id appears
    // where exactly nine characters follow "door". That is why "door001-30-15" is read as whole id
    // 1 and loses its middle frame, while "door001-030-15", one character longer, gives frames 30
    // and middle 15. Number 0 is parsed but not taken.
    const Case cases[] = {
        {"door003", kPlainDoor, 3, false, 0, -1, -1, -1, true},
        {"door001-030-15", kPlainDoor, 1, false, 0, 30, 15, -1, true},
        {"door001-30-15", kPlainDoor, 1, true, 1, 30, -1, -1, true},
        {"DOOR002s", kStateDoor, 2, false, 0, -1, -1, -1, true},
        {"door026001203", kPlainDoor, 26, true, 26001203, -1, -1, -1, true},
        {"anim004-1", kSecondAnimation, 4, false, 0, -1, -1, 1, true},
        {"anim0052", kAnimation, 5, false, 0, -1, -1, -1, true},
        {"anim006-4000", kAnimation, 6, false, 0, -1, -1, 4000, true},
        {"door000", kPlainDoor, 0, false, 0, -1, -1, -1, false},
        {"door000000000", kPlainDoor, 0, true, 0, -1, -1, -1, false},
        {"door", kNotDoorNode, 0, false, 0, -1, -1, -1, false},
        {"animal", kNotDoorNode, 0, false, 0, -1, -1, -1, false},
        {"skytree007", kTreeNode, 7, false, 0, -1, -1, -1, true},
        {"house", kNotDoorNode, 0, false, 0, -1, -1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DoorName name = ParseDoorName(c.name);
        EXPECT_EQ(name.kind, c.kind);
        EXPECT_EQ(name.number, c.number);
        EXPECT_EQ(name.hasWholeId, c.whole);
        // The id is compared just where the name has one; the other cases make no promise about
        // its value.
        if (c.whole) {
            EXPECT_EQ(name.wholeId, c.wholeId);
        }
        // A -1 in the table turns into a check that the matching flag is false, and the value
        // itself is then not looked at.
        EXPECT_EQ(name.framesInName, c.frames >= 0);
        if (c.frames >= 0) {
            EXPECT_EQ(name.frames, c.frames);
        }
        EXPECT_EQ(name.middleInName, c.middle >= 0);
        if (c.middle >= 0) {
            EXPECT_EQ(name.middleFrame, c.middle);
        }
        EXPECT_EQ(name.distanceInName, c.distance >= 0);
        if (c.distance >= 0) {
            EXPECT_EQ(name.distance, c.distance);
        }
        EXPECT_EQ(IsTakenDoorName(name), c.taken);
    }
    int frames = 0;
    // "Opening" begins with "Open", so this also proves that the longer word is not mistaken for
    // the shorter one.
    EXPECT_EQ(StateChildOfName("Opening-045", &frames), kDoorOpening);
    EXPECT_EQ(frames, 45);
    EXPECT_EQ(StateChildOfName("Open", &frames), kDoorOpen);
    // A name without a number resets the count to 0; the 45 from the call before must not survive.
    EXPECT_EQ(frames, 0);
    // Text behind the digits is ignored.
    EXPECT_EQ(StateChildOfName("closing-010x", &frames), kDoorClosing);
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(StateChildOfName("Shut", &frames), -1);
    int value = 0;
    // Keys are found with or without spaces around the equals sign and in any letter case, as the
    // next lookup shows. A missing key gives false.
    EXPECT_TRUE(FindKeyedNumber("maxframes = 20 midframe=4", "midframe", &value));
    EXPECT_EQ(value, 4);
    EXPECT_TRUE(FindKeyedNumber("maxframes = 20 midframe=4", "MAXFRAMES", &value));
    EXPECT_EQ(value, 20);
    EXPECT_FALSE(FindKeyedNumber("faranim", "alwayscollide", &value));
}

// Returns the node it was given, so the call can be wrapped around the creation of a node.
NiNode* WithText(NiNode* node, const char* text) {
    auto* extra = new NiStringExtraData();
    extra->SetValue(text);
    node->AddExtraData(extra);
    return node;
}

// Tile 12's doors: a plain door with a geometry two levels down, a state
// door, an animation, a number-0 door holding a real one, and a tree.
ObjectRef<NiNode> DoorScene() {
    ObjectRef<NiNode> top = TileScene(12);
    NiNode* plain = WithText(Named("door003", top), "maxframes=20 alwayscollide 1");
    NiNode* leaf = Named("leaf", Named("hinge", plain));
    // The offset gives the leaf a position that differs from its door node's, so the test can tell
    // which of the two is reported.
    leaf->SetTranslation(5.0f, 6.0f, 7.0f);
    leaf->AddChild(Square(0.0f, 0.0f, 10.0f, 0.0f));
    NiNode* state = Named("door002s", top);
    // The state children carry their own lengths: 45 frames for opening and 10 for closing.
    Named("Closed", state);
    Named("Opening-045", state);
    Named("Open", state);
    Named("Closing-010", state);
    Named("anim004-1", top);
    NiNode* outer = Named("door000", top);
    Named("door005-030-15", outer);
    Named("skytree001", top);
    return top;
}

TEST(DoorCollect, TheWalkRenamesAndDescribesWhatTheFilterTakes) {
    ObjectRef<NiNode> scene = DoorScene();
    // Brings the world positions up to date before the walk reads them.
    scene->RunUpdate(0.0f, false);
    std::vector<DoorNodeInfo> infos;
    // Four are taken: door003, door002s, anim004-1 and the door005 inside door000. The tree is
    // left out by this filter.
    ASSERT_EQ(CollectDoorNodes(scene, 12, 26, infos, kAllDoorKinds), 4);

    // The new name is the id padded to nine digits, made of zone, tile and door number: 26 *
    // 1000000 + 12 * 100 + 3 = 26001203.
    NiAVObject* plain = FindObjectByName(scene, "door026001203");
    ASSERT_NE(plain, nullptr);
    const DoorNodeInfo& door = infos[0];
    EXPECT_EQ(door.kind, kPlainDoor);
    EXPECT_EQ(door.id, 26001203);
    EXPECT_EQ(door.frames, 20);
    EXPECT_EQ(door.alwaysCollide, 1);
    // The name gives no distance, so the default for plain doors applies; state doors below get
    // 15000.
    EXPECT_EQ(door.distance, 8000);
    // The parent of the first geometry, in world coordinates (height up).
    EXPECT_FLOAT_EQ(door.x, 5.0f);
    EXPECT_FLOAT_EQ(door.z, -7.0f);

    const DoorNodeInfo& state = infos[1];
    EXPECT_EQ(state.kind, kStateDoor);
    EXPECT_EQ(state.distance, 15000);
    EXPECT_EQ(state.openingFrames, 45);
    EXPECT_EQ(state.closingFrames, 10);
    NiAVObject* stateNode = FindObjectByName(scene, "door026001202");
    ASSERT_NE(stateNode, nullptr);
    // The walk also puts the state door into its starting look, with "Closed" visible and "Open"
    // hidden.
    EXPECT_FALSE(FindObjectByName(stateNode, "Closed")->GetAppCulled());
    EXPECT_TRUE(FindObjectByName(stateNode, "Open")->GetAppCulled());

    EXPECT_EQ(infos[2].kind, kSecondAnimation);
    // The 1 in "anim004-1" selects the second kind of animation; it is not used as a distance
    // here.
    EXPECT_EQ(infos[2].distance, 16000);
    // The number-0 door is passed through to the door below it.
    EXPECT_EQ(infos[3].id, 26001205);
    EXPECT_EQ(infos[3].frames, 30);
    EXPECT_EQ(infos[3].middleFrame, 15);
    EXPECT_NE(FindObjectByName(scene, "door000"), nullptr);

    // A second walk finds the renamed nodes under the same ids; the renamed
    // state door and second-kind animation now read as the first kinds, and
    // the table takes none of them again.
    ClearDoors();
    for (const DoorNodeInfo& info : infos) {
        EXPECT_EQ(AddDoor(info, 12, info.x, info.y, info.z), 1);
    }
    std::vector<DoorNodeInfo> again;
    ASSERT_EQ(CollectDoorNodes(scene, 12, 26, again, kAllDoorKinds), 4);
    for (std::size_t i = 0; i < again.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(again[i].id, infos[i].id);
        EXPECT_EQ(AddDoor(again[i], 12, again[i].x, again[i].y, again[i].z), 0);
    }
    // The renamed nodes have lost the "s" and the "-1" that told their kinds apart.
    EXPECT_EQ(again[1].kind, kPlainDoor);
    EXPECT_EQ(again[2].kind, kAnimation);
    // The entry added after the first walk keeps its kind, so the table and not the node name is
    // the place to ask.
    EXPECT_EQ(FindDoorEntry(26001202)->kind, kStateDoor);
    ClearDoors();

    // Filters: one kind only; trees only with the animation filter.
    struct Filter {
        int filter;
        std::vector<int> kinds;
    };
    // The plain filter finds two doors, the second one inside door000. The animation filter finds
    // just the tree, because anim004-1 is of the second kind.
    const Filter filters[] = {{kPlainDoor, {kPlainDoor, kPlainDoor}},
                              {kStateDoor, {kStateDoor}},
                              {kAnimation, {kTreeNode}},
                              {kSecondAnimation, {kSecondAnimation}}};
    for (const Filter& f : filters) {
        SCOPED_TRACE(f.filter);
        std::vector<DoorNodeInfo> only;
        // Each filter needs an unwalked scene, since a walk renames the nodes and with that
        // changes their kinds.
        ObjectRef<NiNode> fresh = DoorScene();
        CollectDoorNodes(fresh, 12, 26, only, f.filter);
        std::vector<int> kinds;
        for (const DoorNodeInfo& info : only) {
            kinds.push_back(info.kind);
        }
        EXPECT_EQ(kinds, f.kinds);
    }

    // The walk appends to the list it is given. A list that already holds the full buffer size
    // takes nothing more and keeps its size.
    std::vector<DoorNodeInfo> full(kDoorInfoBuffer);
    EXPECT_EQ(CollectDoorNodes(scene, 12, 26, full, kAllDoorKinds), 0);
    EXPECT_EQ(full.size(), kDoorInfoBuffer);
}

// The door table is global, so it is emptied before and after each test.
class DoorTableTest : public ::testing::Test {
protected:
    void SetUp() override { ClearDoors(); }
    void TearDown() override { ClearDoors(); }

    // Supplies a complete description, so a test names just what it cares about. A middle frame of
    // 0 stands for a door without one.
    static DoorNodeInfo Info(DoorNodeKind kind, int id, int frames = 15, int middle = 0) {
        DoorNodeInfo info;
        info.kind = kind;
        info.id = id;
        info.frames = static_cast<std::int16_t>(frames);
        info.middleFrame = static_cast<std::int16_t>(middle);
        info.distance = 8000;
        info.openingFrames = 45;
        info.closingFrames = 10;
        return info;
    }
    // The id must be in the table, as the result of the lookup is used without a check.
    static const DoorEntry& Entry(int id) { return *FindDoorEntry(id); }
};

TEST_F(DoorTableTest, AddingSkipsDuplicatesAndMarkedOwners) {
    EXPECT_EQ(AddDoor(Info(kPlainDoor, 7), 3, 1, 2, 3), 1);
    // Kind and id together identify a door: the second plain door 7 is refused even for another
    // owner, while an animation with id 7 is accepted.
    EXPECT_EQ(AddDoor(Info(kPlainDoor, 7), 4, 1, 2, 3), 0);
    EXPECT_EQ(AddDoor(Info(kAnimation, 7), 4, 1, 2, 3), 1);
    // An animation is in motion as soon as it is added.
    EXPECT_EQ(DoorTable()[1].motion, 1);
    // A marked owner takes no more doors. Owner numbers end below 1024, so that one is refused.
    EXPECT_EQ(MarkDoorOwnerLoaded(5), 1);
    EXPECT_EQ(MarkDoorOwnerLoaded(1024), 0);
    EXPECT_EQ(AddDoor(Info(kPlainDoor, 8), 5, 1, 2, 3), 0);
    // Removing an owner's doors also clears its mark, which is why the same door is accepted on
    // the next line.
    RemoveDoors(0, 5);
    EXPECT_EQ(AddDoor(Info(kPlainDoor, 8), 5, 1, 2, 3), 1);
    // Takes away the animation of owner 4 and leaves the plain door with the same id, which
    // belongs to owner 3.
    RemoveDoors(kAnimation, 4);
    EXPECT_EQ(DoorTable()[1].inUse, 0);
    EXPECT_NE(FindDoorEntry(7), nullptr);
    EXPECT_EQ(FindDoorEntry(9), nullptr);
    WldSetDoorState(9, kDoorOpenCommand, 0, 0.0f);  // no entry: nothing

    // Doors 7 and 8 still hold two slots, so this loop offers two more doors than there is room
    // for.
    for (int id = 100; id < 100 + kDoorEntries; ++id) {
        AddDoor(Info(kPlainDoor, id), 6, 0, 0, 0);
    }
    // A result of 1 therefore does not prove that the door was stored; the lookup does.
    EXPECT_EQ(AddDoor(Info(kPlainDoor, 999), 6, 0, 0, 0), 1);  // full: dropped
    EXPECT_EQ(FindDoorEntry(999), nullptr);
}

// door001-030-15: opening runs to 1.0 s, closing runs on to 2.0 s and ends
// at time 0.
TEST_F(DoorTableTest, AMiddleFrameDoorOpensToTheMiddleAndClosesThroughTheEnd) {
    AddDoor(Info(kPlainDoor, 1, 30, 15), 1, 0, 0, 0);
    WldSetDoorState(1, kDoorOpenCommand, 2, 0.0f);
    EXPECT_EQ(Entry(1).motion, 1);
    EXPECT_EQ(Entry(1).soundNumber, 2);
    // Updates count in milliseconds and door times in seconds. Plain doors play 15 frames a
    // second, so 30 frames last 2.0 s and frame 15 is reached at 1.0 s.
    UpdateDoors(500.0f);
    EXPECT_FLOAT_EQ(Entry(1).time, 0.5f);
    WldSetDoorState(1, kDoorToggle, 0, 0.0f);  // halfway: nothing
    EXPECT_EQ(Entry(1).motion, 1);
    // 0.5 s plus 0.6 s would be 1.1 s; the door stops exactly at its middle.
    UpdateDoors(600.0f);
    EXPECT_FLOAT_EQ(Entry(1).time, 1.0f);
    EXPECT_EQ(Entry(1).motion, 0);

    WldSetDoorState(1, kDoorClose, 2, 0.0f);
    EXPECT_EQ(Entry(1).motion, -1);
    // Closing runs forward from the middle: 1.0 s plus 0.7 s is 1.7 s. The next step would reach
    // 2.1 s, past the end, so the door comes to rest at 0.
    UpdateDoors(700.0f);
    EXPECT_FLOAT_EQ(Entry(1).time, 1.7f);
    UpdateDoors(400.0f);
    EXPECT_FLOAT_EQ(Entry(1).time, 0.0f);
    EXPECT_EQ(Entry(1).motion, 0);
}

TEST_F(DoorTableTest, APlainDoorTogglesAtRestAndClosesPartWay) {
    AddDoor(Info(kPlainDoor, 2), 1, 0, 0, 0);  // 15 frames: 1 s
    WldSetDoorState(2, kDoorClose, 0, 0.0f);   // shut already: nothing
    EXPECT_EQ(Entry(2).motion, 0);
    WldSetDoorState(2, kDoorToggle, 0, 0.0f);
    EXPECT_EQ(Entry(2).motion, 1);
    // 1.5 s is longer than the door's 1 s, so the time is held at the end.
    UpdateDoors(1500.0f);
    EXPECT_FLOAT_EQ(Entry(2).time, 1.0f);
    WldSetDoorState(2, kDoorToggle, 0, 0.0f);
    EXPECT_EQ(Entry(2).motion, -1);
    // Without a middle frame, closing runs the same frames backwards: 1.0 s less 0.25 s is 0.75 s.
    UpdateDoors(250.0f);
    EXPECT_FLOAT_EQ(Entry(2).time, 0.75f);
    UpdateDoors(1000.0f);
    EXPECT_FLOAT_EQ(Entry(2).time, 0.0f);
    EXPECT_EQ(Entry(2).motion, 0);
    // The door is shut, yet a last argument other than 0 makes the close command act, unlike the
    // same command at the start of the test. The door is then set to 0.25 s and always collides.
    WldSetDoorState(2, kDoorClose, 0, 0.5f);
    EXPECT_EQ(Entry(2).motion, -1);
    EXPECT_EQ(Entry(2).alwaysCollide, 1);
    EXPECT_FLOAT_EQ(Entry(2).time, 0.25f);
}

// A city tile's state door: "Opening" plays its 45 frames (1.5 s), then
// "Open" is shown.
TEST(CityDoors, AStateDoorShowsItsStateChildren) {
    ClearDoors();
    ZoneInstall install;
    WriteTables(install, "1\n12,gate12.nif\n", "");
    WriteTilePack(install, "gate12.nif", DoorScene());
    WldCreateCityWorld(kZone, nullptr);
    std::vector<DoorNodeInfo> infos;
    ASSERT_EQ(WldCityCollectDoors(26, infos), 5);  // with the numbered anim001door
    // The owner is the tile number cut out of the id: 26001202 % 1000000 is 1202, and 1202 / 100
    // is 12.
    for (const DoorNodeInfo& info : infos) {
        AddDoor(info, (info.id % 1000000) / 100, info.x, info.y, info.z);
    }
    NiAVObject* door = FindObjectByName(WldCityGetTileRoot(12), "door026001202");
    ASSERT_NE(door, nullptr);
    // Looks the child up on each call, so it reports the state at that moment.
    const auto shown = [&](const char* child) { return !FindObjectByName(door, child)->GetAppCulled(); };

    WldSetDoorState(26001202, kDoorOpenCommand, 0, 0.0f);
    // The command switches the visible child at once, before any update runs.
    EXPECT_TRUE(shown("Opening-045"));
    EXPECT_FALSE(shown("Closed"));
    UpdateDoors(1000.0f);
    // For a state door, motion holds the state itself and not a direction as for plain doors.
    EXPECT_EQ(FindDoorEntry(26001202)->motion, kDoorOpening);
    // 1000 ms plus 600 ms passes the 1500 ms that 45 frames last at 30 frames a second.
    UpdateDoors(600.0f);
    EXPECT_EQ(FindDoorEntry(26001202)->motion, kDoorOpen);
    EXPECT_TRUE(shown("Open"));
    EXPECT_FALSE(shown("Opening-045"));
    // Opening an open door must not start the opening part again.
    WldSetDoorState(26001202, kDoorOpenCommand, 0, 0.0f);  // open already
    EXPECT_EQ(FindDoorEntry(26001202)->motion, kDoorOpen);
    WldSetDoorState(26001202, kDoorClose, 0, 0.0f);
    EXPECT_TRUE(shown("Closing-010"));

    WldDestroyCityWorld();
    ClearDoors();
}

}  // namespace
