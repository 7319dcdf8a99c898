/*
 * Checks the frontier keeps from single rules up to whole messages. The rule tests call free
 * functions; the list tests drive a KeepList whose scene calls end up as text lines in
 * RecordingScene, so both the stored entries and the order of calls can be compared. A keep is
 * registered first, is pending while its scene is 0, and gets its scene from a build call. The
 * last fixture feeds raw payloads through ApplyKeepMessage and collects what reaches the realm war
 * maps.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ui/manager/calls/ifm_realm_war.h"
#include "ui/windows/frontier/keep_list.h"
#include "ui/windows/frontier/keep_messages.h"
#include "ui/windows/frontier/keep_rules.h"

namespace {

// A world that records what the keep list asks of it.
class RecordingScene final : public KeepSceneCalls {
public:
    // Starts as loaded, so only tests that set it to false see LoadFrontierData run or creations
    // refused.
    bool loaded = true;
    int loads = 0;
    float playerX = 0.0f, playerY = 0.0f;
    bool scenesFail = false;
    // Scene numbers start at 1 because 0 stands for no scene, both as CreateScene's failure result
    // and in a pending entry.
    int nextScene = 1;
    int nextObject = 100;
    std::map<std::pair<int, int>, bool> collision;
    std::vector<std::string> calls;
    std::map<int, std::string> objectNames;
    std::map<int, int> objectLevels;

    bool FrontierDataLoaded() override { return loaded; }
    void LoadFrontierData() override {
        ++loads;
        loaded = true;
    }
    // A base of 2 makes the scaling visible: size code 3 gives one and a half times this, logged
    // as 3.0.
    float PieceBaseScale() override { return 2.0f; }
    // The fraction is there to show truncation: an entry keeps 12, and its pieces are then added
    // at twice that, 24.
    float TerrainHeight(float, float) override { return 12.75f; }
    void PlayerPosition(float* x, float* y) override {
        *x = playerX;
        *y = playerY;
    }
    void ReseatObjectsNear(float, float, float range) override { Log("reseat " + std::to_string(int(range))); }
    void AdvanceAnimations(float) override { Log("animate"); }
    int CreateScene(int, int keepId, std::uint32_t, std::uint32_t, std::uint32_t, int, int tier) override {
        // Logged before the failure is decided, so a refused scene also leaves a line but uses up
        // no number.
        Log("create " + std::to_string(keepId) + " tier " + std::to_string(tier));
        return scenesFail ? 0 : nextScene++;
    }
    void DestroyScene(int scene) override { Log("destroy " + std::to_string(scene)); }
    void SetRealmAndTier(int, int realm, int tier) override {
        Log("realm " + std::to_string(realm) + " tier " + std::to_string(tier));
    }
    void ClearHookpointMarkers(int) override { Log("clear hooks"); }
    void ShowHookpoint(int, int piece, int code) override {
        Log("hook " + std::to_string(piece) + " " + std::to_string(code));
    }
    void MarkChanged(int) override {}
    // Coordinates are cut to whole numbers and the scale to its first three characters, 3.000000
    // to 3.0, so expected lines can be written by hand.
    void AddPiece(int, int piece, int kind, int damageState, float x, float y, float z, float scale, int) override {
        Log("add " + std::to_string(piece) + " kind " + std::to_string(kind) + " state " + std::to_string(damageState) +
            " at " + std::to_string(int(x)) + "," + std::to_string(int(y)) + "," + std::to_string(int(z)) + " scale " +
            std::to_string(scale).substr(0, 3));
    }
    void RemovePiece(int, int piece) override { Log("remove " + std::to_string(piece)); }
    // Looking up a pair that was not set yet adds it as false, so pieces count as outside the
    // collision set until a test or the list puts them in.
    bool PieceInCollision(int scene, int piece) override { return collision[{scene, piece}]; }
    void SetPieceInCollision(int scene, int piece, bool on) override {
        collision[{scene, piece}] = on;
        Log(std::string(on ? "collide " : "uncollide ") + std::to_string(piece));
    }
    void ApplyDamageStage(int, int piece, int stage, bool animate) override {
        Log("stage " + std::to_string(piece) + " " + std::to_string(stage) + (animate ? " animated" : ""));
    }
    void ApplyPieceFlag(int, int piece, bool on) override {
        Log("flag " + std::to_string(piece) + (on ? " on" : " off"));
    }
    void SettlePiece(int, int piece) override { Log("settle " + std::to_string(piece)); }
    void PlayDestruction(int, int piece) override { Log("destruction " + std::to_string(piece)); }
    void ApplyDoor(int, int piece, int slot, int state) override {
        Log("door " + std::to_string(piece) + " " + std::to_string(slot) + " " + std::to_string(state));
    }
    // Leaves no line in calls; objects are followed through objectNames and objectLevels instead,
    // which PlaceObject fills.
    int CreateComponentObject(int, float, float, int, int) override { return nextObject++; }
    void RemoveObject(int object) override { Log("unobject " + std::to_string(object)); }
    void PlaceObject(int object, float, float, const char* name, int level) override {
        objectNames[object] = name;
        objectLevels[object] = level;
    }
    void SetObjectLevel(int object, int level) override { objectLevels[object] = level; }

    // Compares whole lines, so the text must match in full: "stage 2 1" does not match "stage 2 1
    // animated".
    bool Called(const std::string& call) const {
        for (const std::string& c : calls)
            if (c == call) return true;
        return false;
    }

private:
    void Log(std::string call) { calls.push_back(std::move(call)); }
};

class FrontierKeepListTest : public ::testing::Test {
protected:
    // The scene is declared before the list because members are constructed in this order, and the
    // list is built from it. Destruction runs the other way, so the list goes first.
    RecordingScene scene;
    KeepList keeps{scene};

    // Returns the slot found by id afterwards, not a result of the registration itself: 0 when the
    // keep was dropped, the old slot when the id was known already.
    int Register(int keepId, std::int32_t x = 0, std::int32_t y = 0, int realm = 1, int level = 1) {
        KeepRegistration keep;
        keep.keepId = keepId;
        keep.x = x;
        keep.y = y;
        keep.realm = realm;
        keep.level = level;
        keeps.RegisterKeep(keep);
        return keeps.FindKeepById(keepId);
    }
    // The fixed values give the line that several tests look for. Offsets -2 and 1 in steps of 150
    // become -300 and 150, and piece kind 3 is stored and added as 4.
    void Create(int keepId, int index, int health = 100, int flags = 0, int damageState = 0) {
        KeepComponentCreation c;
        c.keepId = keepId;
        c.index = index;
        c.objectId = 5000 + index;
        c.pieceKind = 3;
        c.offsetX = -2;
        c.offsetY = 1;
        c.sizeCode = 3;
        c.health = health;
        c.flags = flags;
        c.damageState = damageState;
        keeps.HandleKeepComponentCreate(c);
    }
    void Change(int keepId, int index, int damageState, int health, int flags) {
        keeps.HandleKeepComponentUpdate({keepId, index, damageState, health, flags});
    }
    // The keep has to be registered: an unknown id is looked up as 0, which is no keep's slot.
    const KeepComponent& Component(int keepId, int index) {
        return keeps.Entry(keeps.FindKeepById(keepId)).components[index];
    }
    // Forced, so it does not wait for the fifth call. One call builds several keeps, which is
    // enough for the one or two a test registers.
    void BuildNow() { keeps.BuildPendingKeeps(0.0f, true); }
};

// Broken decides before health, so even 100 gives stage 1. The other cases sit on both sides of
// the limits: stage 2 ends at 35 for a tower and at 25 for a keep, and a keep is whole again only
// from 76. Health 70 tells the two kinds apart, as it is stage 0 for a tower and 4 for a keep.
TEST(FrontierKeepRules, DamageStagesOfTowersAndKeeps) {
    struct Case {
        int health;
        bool broken, tower;
        int stage;
    } cases[] = {
        {40, false, true, 3},  {40, false, false, 3}, {60, false, true, 4}, {60, false, false, 4},
        {70, false, true, 0},  {70, false, false, 4}, {35, false, true, 2}, {36, false, true, 3},
        {25, false, false, 2}, {26, false, false, 3}, {75, false, false, 4}, {76, false, false, 0},
        {100, true, false, 1}, {0, true, true, 1},    {0, false, false, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeepDamageStage(c.health, c.broken, c.tower), c.stage)
            << "health " << c.health << (c.tower ? " tower" : " keep") << (c.broken ? " broken" : "");
}

TEST(FrontierKeepRules, TiersOfLevels) {
    // Three levels share a tier from 0 to 8, level 9 alone has tier 3, and levels outside 0 to 9
    // fall back to tier 0.
    const int tiers[] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 0, 0};
    for (int level = 0; level < 12; ++level) EXPECT_EQ(KeepTierOfLevel(level), tiers[level]) << "level " << level;
    EXPECT_EQ(KeepTierOfLevel(-3), 0);
}

TEST(FrontierKeepRules, DoorIdsNameKeepComponentAndSlot) {
    KeepDoorAddress door;
    // The sum is 700520703. Past the 700000000 base it reads 5, 2, 07, 03: low part of the keep
    // id, high part, component, slot. The keep is therefore 2 * 256 + 5 = 517.
    ASSERT_TRUE(DecodeKeepDoorId(700000000 + 5 * 100000 + 2 * 10000 + 7 * 100 + 3, &door));
    EXPECT_EQ(door.keepId, 2 * 256 + 5);
    EXPECT_EQ(door.component, 7);
    EXPECT_EQ(door.slot, 3);
    // One below the base is not a keep door.
    EXPECT_FALSE(DecodeKeepDoorId(699999999, &door));
    ASSERT_TRUE(DecodeKeepDoorId(4294967295u, &door)) << "the largest id still decodes into range";
    EXPECT_LT(door.keepId, 256 * 10);
    EXPECT_LT(door.component, 100);
    EXPECT_LT(door.slot, 100);
}

TEST(FrontierKeepRules, DisplayNames) {
    // The low byte picks the keep and the high byte the variant: 0x0232 is keep 50 with high byte
    // 2, hence the tower of Caer Benowyc. For low byte 125 the high byte chooses between the
    // portal keeps instead.
    struct Case {
        int keepId;
        const char* name;
    } cases[] = {
        {50, "Caer Benowyc"},
        {0x0232, "Caer Benowyc Tower"},
        {0x017D, "Ruroro Portal Keep"},
        {0x037D, "Dizazaze Portal Keep"},
        {127, "Caer Claret"},
        {0x047F, "Caer Claret Tower"},
        {134, "Leirvik Castle"},
        {7, "Unknown"},
    };
    for (const Case& c : cases) {
        char name[48];
        KeepDisplayName(c.keepId, name, sizeof name);
        EXPECT_STREQ(name, c.name) << "keep id " << c.keepId;
    }
    // Six bytes hold five characters and the terminator, so the text ends after the space.
    char tiny[6];
    KeepDisplayName(0x0232, tiny, sizeof tiny);
    EXPECT_STREQ(tiny, "Caer ") << "cut to the buffer";
}

TEST_F(FrontierKeepListTest, RegistrationKeepsTheFirstAndFillsEverySlotOnce) {
    scene.loaded = false;
    const int slot = Register(0x0132, 20000, 17000, 2, 4);
    EXPECT_EQ(scene.loads, 1) << "the keep data loads on the first registration";
    ASSERT_EQ(slot, 1);
    const KeepListEntry& entry = keeps.Entry(slot);
    EXPECT_EQ(entry.z, 12) << "the terrain height, truncated";
    // 20000 and 17000 both fall into cell 2, while the removal test's 9000 falls into cell 1.
    EXPECT_EQ(entry.cellX, 2);
    EXPECT_EQ(entry.cellY, 2);
    EXPECT_EQ(entry.scene, 0) << "pending";
    Register(0x0132, 1, 1, 3, 9);
    EXPECT_EQ(keeps.Entry(slot).realm, 2) << "a second registration of the id changes nothing";
    EXPECT_EQ(keeps.RegisteredCount(), 1);
    // Slot 1 is taken, so 126 of these 199 ids still fit. Id 0x1000 + 126 gets the last slot, 127,
    // and the later ones are dropped.
    for (int id = 1; id < 200; ++id) Register(0x1000 + id);
    EXPECT_EQ(keeps.RegisteredCount(), 127) << "slots 1..127";
    EXPECT_EQ(keeps.FindKeepById(0x1000 + 126), 127);
    EXPECT_EQ(keeps.FindKeepById(0x1000 + 127), 0) << "dropped when every slot is in use";
    keeps.RemoveAllKeeps();
    EXPECT_EQ(keeps.RegisteredCount(), 0);
}

TEST_F(FrontierKeepListTest, OnlyKeepsWithinRangeAreBuiltNearestAndLowerSlotFirst) {
    // The player stands at (0, 0) in this test, so the coordinates are the distances. The limit
    // itself is excluded: 12288 is out and 12287 is in.
    Register(1, 12288, 0);
    EXPECT_EQ(keeps.FindNearestPendingKeep(), 0) << "12288 units away is out of range";
    Register(2, 0, -12287);
    EXPECT_EQ(keeps.FindNearestPendingKeep(), 2);
    // Distance is the larger of the two axis distances, which makes these two equal at 9000.
    // Measured in a straight line, keep 4 would be nearer, about 9001 against 9014, and slot 4
    // would win.
    Register(3, 500, 9000);
    Register(4, -9000, 100);
    EXPECT_EQ(keeps.FindNearestPendingKeep(), 3) << "equal distance: the lower slot";
    keeps.BuildPendingKeeps(0.0f, true);
    EXPECT_NE(keeps.Entry(keeps.FindKeepById(3)).scene, 0);
    EXPECT_NE(keeps.Entry(keeps.FindKeepById(4)).scene, 0);
    EXPECT_NE(keeps.Entry(keeps.FindKeepById(2)).scene, 0);
    EXPECT_EQ(keeps.Entry(keeps.FindKeepById(1)).scene, 0);
}

TEST_F(FrontierKeepListTest, UnforcedBuildsComeEveryFifthCallAndForcedUpToFive) {
    // This call without keeps must not count towards the fifth, or the first build below would
    // come at call 4.
    keeps.BuildPendingKeeps(0.0f, false);
    EXPECT_TRUE(scene.calls.empty()) << "nothing without keeps";
    for (int id = 1; id <= 7; ++id) Register(id, id * 10, 0);
    int built = 0;
    std::vector<int> builtAt;
    for (int call = 1; call <= 10; ++call) {
        keeps.BuildPendingKeeps(0.016f, false);
        int now = 0;
        // Counts the keeps that have a scene; a change between two calls marks the call that
        // built.
        for (int slot = 1; slot <= 7; ++slot) now += keeps.Entry(slot).scene != 0;
        if (now != built) builtAt.push_back(call);
        built = now;
    }
    EXPECT_EQ(builtAt, (std::vector<int>{5, 10}));
    EXPECT_TRUE(scene.Called("animate"));
    // Calls 5 and 10 built one keep each, which leaves five of the seven, exactly what one forced
    // call may build.
    keeps.BuildPendingKeeps(0.0f, true);
    int now = 0;
    for (int slot = 1; slot <= 7; ++slot) now += keeps.Entry(slot).scene != 0;
    EXPECT_EQ(now, 7) << "a forced call builds the other five";
}

TEST_F(FrontierKeepListTest, AKeepWithoutSceneStaysPending) {
    Register(9);
    // The component arrives while the keep has no scene. It stays in the table, and its piece is
    // added once a scene exists.
    Create(9, 0);
    scene.scenesFail = true;
    BuildNow();
    EXPECT_EQ(keeps.Entry(1).scene, 0);
    EXPECT_FALSE(scene.Called("add 0 kind 4 state 0 at -300,150,24 scale 3.0")) << "no components without a scene";
    scene.scenesFail = false;
    BuildNow();
    // The failed attempt used up no scene number, so the retry gets 1.
    EXPECT_EQ(keeps.Entry(1).scene, 1);
    EXPECT_TRUE(scene.Called("add 0 kind 4 state 0 at -300,150,24 scale 3.0"))
        << "offsets in steps of 150, height twice z, size 3 one and a half base scales";
}

TEST_F(FrontierKeepListTest, ComponentsTakeNamesLevelsAndStages) {
    // 0x0237 is 2 * 256 + 55, so the high byte makes it a tower. Health 40 is stage 3, and level 6
    // gives the object level 3 * 6 + 38 = 56.
    Register(0x0237, 0, 0, 1, 6);
    BuildNow();
    Create(0x0237, 4, 40);
    const KeepComponent& tower = Component(0x0237, 4);
    EXPECT_EQ(tower.pieceKind, 4);
    EXPECT_EQ(tower.damageStage, 3);
    EXPECT_EQ(tower.gameObject, 0) << "the build's object is left in the table";
    ASSERT_EQ(scene.objectNames.size(), 1u);
    EXPECT_EQ(scene.objectNames.begin()->second, "Caer Hurbury Tower");
    EXPECT_EQ(scene.objectLevels.begin()->second, 3 * 6 + 38);

    // A keep has component indices 0 to 31, so 32 is the first one refused.
    Create(0x0237, 32);
    Create(0x0237, 33);
    Create(0x0999, 1);
    EXPECT_EQ(scene.objectNames.size(), 1u) << "indices of 32 and more and unknown keeps are ignored";
    // The creation passes damage state 0 and full health; the flag alone turns the stored state
    // into destroyed.
    Create(0x0237, 5, 100, 4);
    EXPECT_EQ(Component(0x0237, 5).damageState, kKeepDamageDestroyed) << "flags bit 2 destroys a tower piece";
    scene.loaded = false;
    Create(0x0237, 6);
    EXPECT_FALSE(Component(0x0237, 6).inUse) << "nothing before the keep data is loaded";
}

TEST_F(FrontierKeepListTest, ComponentUpdates) {
    Register(60);
    BuildNow();
    Create(60, 2, 80);
    // Scene 1, piece 2 is put into the collision set by hand, so that the update has to take it
    // out and put it back around the change.
    scene.collision[{1, 2}] = true;
    scene.calls.clear();
    Change(60, 2, 0, kKeepHealthUnchanged, 0);
    EXPECT_EQ(Component(60, 2).health, 80) << "199 keeps the health";
    EXPECT_EQ(Component(60, 2).damageStage, 0);
    // Bit 0 of the flags is broken. The health of 90 alone would be stage 0.
    Change(60, 2, 0, 90, 1);
    EXPECT_EQ(Component(60, 2).damageStage, 1) << "broken whatever the health";
    EXPECT_TRUE(scene.Called("settle 2"));
    EXPECT_TRUE(scene.Called("stage 2 1"));
    // The order matters here, so first and last call are compared: out of the collision set before
    // any change, back in after all of them.
    EXPECT_EQ(scene.calls.front(), "uncollide 2");
    EXPECT_EQ(scene.calls.back(), "collide 2") << "the piece returns to the collision set";
    scene.calls.clear();
    // The damage state goes from 0 to destroyed, and that is what adds the piece again, reseats
    // objects around it and plays the destruction. Bit 1 of the flags is the piece flag.
    Change(60, 2, kKeepDamageDestroyed, 90, 2);
    EXPECT_TRUE(scene.Called("add 2 kind 4 state 4 at -300,150,24 scale 3.0")) << "a new damage state rebuilds";
    EXPECT_TRUE(scene.Called("reseat 1500"));
    EXPECT_TRUE(scene.Called("destruction 2"));
    EXPECT_TRUE(scene.Called("flag 2 on"));
    EXPECT_TRUE(Component(60, 2).pieceFlag);

    scene.calls.clear();
    // Index 3 is in range but was not created; 32 and 65535 lie past the table and must be refused
    // before it is read.
    Change(60, 3, 1, 10, 0);
    Change(60, 32, 1, 10, 0);
    Change(60, 65535, 1, 10, 0);
    EXPECT_TRUE(scene.calls.empty()) << "components not in use and indices past 31 are ignored";
}

TEST_F(FrontierKeepListTest, FullStatusBytesBecomeComponentUpdates) {
    Register(0x0340, 0, 0, 1, 1);
    Create(0x0340, 0, 77);
    Create(0x0340, 1, 77);
    Create(0x0340, 2, 77);
    // One byte for each component, from index 0 on, with the damage state in the low bits. 0x22 is
    // state 2 with the health kept, 0xC0 is state 0, broken and flagged, and 0x13 is state 3 with
    // bit 4 set.
    const std::uint8_t status[] = {0x20 | 2, 0x40 | 0x80, 0x10 | 3};
    keeps.HandleKeepFullStatus(0x0340, 3, 9, status, 3);
    EXPECT_EQ(Component(0x0340, 0).damageState, 2);
    EXPECT_EQ(Component(0x0340, 0).health, 77) << "bit 5 keeps the health";
    // Without bit 5 the health follows from the state: the created 77 becomes 100 for state 0, and
    // 0 for the destroyed component below.
    EXPECT_EQ(Component(0x0340, 1).health, 100);
    EXPECT_TRUE(Component(0x0340, 1).broken);
    EXPECT_TRUE(Component(0x0340, 1).pieceFlag);
    EXPECT_EQ(Component(0x0340, 2).damageState, kKeepDamageDestroyed) << "bit 4 on a tower destroys it";
    EXPECT_EQ(Component(0x0340, 2).health, 0);
    EXPECT_EQ(keeps.Entry(1).realm, 3);
    EXPECT_EQ(keeps.Entry(1).level, 9);
}

TEST_F(FrontierKeepListTest, RealmAndLevelReachSceneAndObjects) {
    Register(70, 0, 0, 1, 1);
    BuildNow();
    scene.calls.clear();
    // Level 7 belongs to tier 2, which is what the scene is told, while the entry keeps the level
    // itself.
    keeps.HandleKeepUpdate(70, 2, 7);
    EXPECT_TRUE(scene.Called("realm 2 tier 2"));
    EXPECT_TRUE(scene.Called("clear hooks"));
    EXPECT_TRUE(scene.Called("reseat 3200"));
    EXPECT_EQ(keeps.Entry(1).level, 7);
}

TEST_F(FrontierKeepListTest, RemovalAndCellUnload) {
    Register(80, 9000, 100);
    BuildNow();
    Create(80, 1);
    Create(80, 2);
    scene.calls.clear();
    // Only the first of these three removes a piece; the repeat finds the component no longer in
    // use, and index 40 is past the table.
    keeps.HandleKeepComponentRemove(80, 1);
    keeps.HandleKeepComponentRemove(80, 1);
    keeps.HandleKeepComponentRemove(80, 40);
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"remove 1"}));
    EXPECT_FALSE(Component(80, 1).inUse);

    keeps.UnloadKeepsInCell(0, 0);
    EXPECT_NE(keeps.Entry(1).scene, 0) << "another cell";
    // The keep at (9000, 100) lies in cell (1, 0). Unloading drops the scene only, so the
    // registration and its components are ready for the next build.
    keeps.UnloadKeepsInCell(1, 0);
    EXPECT_EQ(keeps.Entry(1).scene, 0) << "pending again";
    EXPECT_TRUE(Component(80, 2).inUse) << "still registered with its components";
    EXPECT_EQ(keeps.FindNearestPendingKeep(), 1);
    // Unlike the unload, this frees the registration, and the id is no longer found.
    keeps.HandleKeepRemove(80);
    EXPECT_EQ(keeps.FindKeepById(80), 0);
}

TEST_F(FrontierKeepListTest, DoorsOutsideTheComponentsAreIgnored) {
    Register(2 * 256 + 5);
    BuildNow();
    Create(2 * 256 + 5, 7);
    scene.calls.clear();
    keeps.SetKeepDoorState(700000000 + 5 * 100000 + 2 * 10000 + 7 * 100 + 3, 1);
    EXPECT_EQ(Component(2 * 256 + 5, 7).doorStates[3], 1);
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"door 7 3 1"}));
    scene.calls.clear();
    // The component is right but slot 10 is refused; the next call names component 32, and the
    // last id lies below the door base.
    keeps.SetKeepDoorState(700000000 + 5 * 100000 + 2 * 10000 + 7 * 100 + 10, 1);
    keeps.SetKeepDoorState(700000000 + 5 * 100000 + 2 * 10000 + 32 * 100 + 3, 1);
    keeps.SetKeepDoorState(699999999, 1);
    EXPECT_TRUE(scene.calls.empty());
}

TEST_F(FrontierKeepListTest, HookpointsOfAComponentInUse) {
    Register(90);
    BuildNow();
    Create(90, 3);
    scene.calls.clear();
    const std::uint8_t hooks[] = {0x21, 0x45};
    keeps.HandleKeepHookpoints(90, 3, hooks, 2);
    // Old markers are cleared once before the new ones are shown. The codes pass through
    // unchanged: 0x21 is 33 and 0x45 is 69.
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"clear hooks", "hook 3 33", "hook 3 69"}));
    scene.calls.clear();
    keeps.HandleKeepHookpoints(90, 4, hooks, 2);
    keeps.HandleKeepHookpoints(90, 32, hooks, 2);
    EXPECT_TRUE(scene.calls.empty());
}

TEST_F(FrontierKeepListTest, ShortAndOverlongPayloadsAreCut) {
    std::uint8_t registration[16] = {};
    const std::uint16_t id = 0x0150;
    std::memcpy(registration, &id, sizeof id);
    // Byte 14 holds the realm and byte 15 the level, so 15 bytes end just before the level.
    registration[14] = 2;
    ApplyKeepMessage(keeps, 105, registration, 15);
    EXPECT_EQ(keeps.RegisteredCount(), 0) << "too short for its level";
    ApplyKeepMessage(keeps, 105, registration, 16);
    ASSERT_EQ(keeps.RegisteredCount(), 1);
    // No payload despite a length of 16. It adds no keep, as the count is still 1 further down.
    ApplyKeepMessage(keeps, 105, nullptr, 16);

    std::uint8_t create[15] = {};
    std::memcpy(create, &id, sizeof id);
    create[2] = 1;  // component 1
    create[13] = 50;
    ApplyKeepMessage(keeps, 108, create, 15);
    ASSERT_TRUE(Component(0x0150, 1).inUse);
    // A status count past the payload's end: only the bytes present count.
    std::uint8_t status[7] = {};
    std::memcpy(status, &id, sizeof id);
    // Byte 2 is the realm and byte 4 the count, here 200 with only two status bytes behind it.
    // They belong to components 0 and 1. Component 0 was not created, so only the second, with
    // state 2, has an effect.
    status[2] = 3;
    status[4] = 200;
    status[5] = 0;
    status[6] = 2;
    ApplyKeepMessage(keeps, 103, status, 7);
    EXPECT_EQ(Component(0x0150, 1).damageState, 2);
    EXPECT_EQ(keeps.Entry(1).realm, 3);
    std::uint8_t hooks[6] = {};
    std::memcpy(hooks, &id, sizeof id);
    hooks[2] = 1;
    // The count claims 255 hookpoints, but a single byte follows it.
    hooks[4] = 255;
    ApplyKeepMessage(keeps, 101, hooks, 6);
    ApplyKeepMessage(keeps, 110, create, 3);
    EXPECT_TRUE(Component(0x0150, 1).inUse) << "too short to name a component";
    ApplyKeepMessage(keeps, 110, create, 4);
    EXPECT_FALSE(Component(0x0150, 1).inUse);
    // The keep id takes two bytes, so one byte removes nothing and two are enough.
    ApplyKeepMessage(keeps, 107, registration, 1);
    EXPECT_EQ(keeps.RegisteredCount(), 1);
    ApplyKeepMessage(keeps, 107, registration, 2);
    EXPECT_EQ(keeps.RegisteredCount(), 0);
}

struct Delivered {
    std::vector<RealmWarKeepStatus> keeps, towers;
};
// Shared at namespace scope so that the callbacks in SetUp can reach it without capturing the
// fixture.
Delivered gDelivered;

class KeepMessagesToWarMaps : public ::testing::Test {
protected:
    void SetUp() override {
        // Emptied before each test because the callbacks append. Later records follow earlier
        // ones, so size and last element show what a single message delivered.
        gDelivered = {};
        RealmWarMapCalls calls;
        calls.setKeeps = [](const RealmWarKeepStatus* records, int count) {
            gDelivered.keeps.insert(gDelivered.keeps.end(), records, records + count);
        };
        calls.setTowers = [](const RealmWarKeepStatus* records, int count) {
            gDelivered.towers.insert(gDelivered.towers.end(), records, records + count);
        };
        SetRealmWarMapCalls(calls);
    }
    // Empty calls are put back, so keep messages of later tests do not reach these callbacks.
    void TearDown() override { SetRealmWarMapCalls(RealmWarMapCalls{}); }

    // The keep messages' payloads in host order.
    void Message(int code, std::uint16_t keepId, std::vector<std::uint8_t> rest) {
        // The id goes first as two bytes in host order, and the rest follows unchanged.
        std::vector<std::uint8_t> payload(2);
        std::memcpy(payload.data(), &keepId, sizeof keepId);
        payload.insert(payload.end(), rest.begin(), rest.end());
        ApplyKeepMessage(keeps, code, payload.data(), static_cast<int>(payload.size()));
    }
    void Register(std::uint16_t keepId, std::uint8_t realm) {
        std::vector<std::uint8_t> rest(14);
        // The rest begins after the two id bytes, so 12 and 13 are payload bytes 14 and 15, realm
        // and level.
        rest[12] = realm;
        rest[13] = 5;
        Message(105, keepId, rest);
    }

    RecordingScene scene;
    KeepList keeps{scene};
};

TEST_F(KeepMessagesToWarMaps, OwnersFollowRegistrationUpdateAndFullStatus) {
    Register(50, 1);
    // 1 << 8 | 50 is the first tower of keep 50. It goes to the tower callback, with the tower
    // number in the low bits of the record id: 64 | 1 = 65.
    Register(1 << 8 | 50, 1);
    ASSERT_EQ(gDelivered.keeps.size(), 1u);
    EXPECT_EQ(gDelivered.keeps[0].id, 1 << 6);
    EXPECT_EQ(gDelivered.keeps[0].flags, 1);
    ASSERT_EQ(gDelivered.towers.size(), 1u);
    EXPECT_EQ(gDelivered.towers[0].id, 1 << 6 | 1);

    Message(106, 50, {2, 5});  // the capture
    ASSERT_EQ(gDelivered.keeps.size(), 2u);
    EXPECT_EQ(gDelivered.keeps[1].flags, 2);
    // A status count of 0 changes no component, yet the owner in the message is still reported.
    Message(103, 1 << 8 | 50, {3, 5, 0});
    ASSERT_EQ(gDelivered.towers.size(), 2u);
    EXPECT_EQ(gDelivered.towers[1].flags, 3);
}

TEST_F(KeepMessagesToWarMaps, UnknownKeepsShortPayloadsAndOtherMessagesReportNothing) {
    Message(106, 50, {2, 5});  // not registered
    Register(125, 1);           // a battleground keep
    Register(50, 1);
    gDelivered = {};
    Message(107, 50, {});
    Message(109, 50, {0, 1, 0, 40, 0});
    // One byte is half a keep id.
    std::uint8_t shortUpdate[] = {50};
    ApplyKeepMessage(keeps, 106, shortUpdate, 1);
    EXPECT_TRUE(gDelivered.keeps.empty());
    EXPECT_TRUE(gDelivered.towers.empty());
}

}  // namespace
