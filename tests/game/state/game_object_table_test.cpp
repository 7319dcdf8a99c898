/*
 * Checks how slots of the game object table are handed out, counted and freed, and which hooks run
 * on the way. Small recording hooks append to the shared calls list with the in-use flag of that
 * moment, so a test can tell both the order of the hooks and whether one ran before the slot was
 * cleared. The fixture makes a new table for each test, then frees it and takes the hooks out.
 * Hooks must be set before an object is created, or its creation goes unrecorded.
 */
#include "game/state/table/game_object_table.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "game/state/table/object_table_hooks.h"

namespace {

// What the hooks saw: the id with the record's in-use flag at the time.
struct HookCall {
    char hook;
    std::int32_t id;
    std::int16_t inUse;
};
std::vector<HookCall> calls;

void RecordReset(std::int32_t id) { calls.push_back({'L', id, GetGameObject(id).inUse}); }
void RecordRelease(std::int32_t id) { calls.push_back({'R', id, GetGameObject(id).inUse}); }
void RecordEmitterAdded(std::int32_t id) { calls.push_back({'E', id, GetGameObject(id).inUse}); }
void RecordEmitterRemoved(std::int32_t id) { calls.push_back({'e', id, GetGameObject(id).inUse}); }
// The id of a sound stop is the record's bound sound slot.
void RecordSoundsStopped(const GameObject& object) {
    calls.push_back({'S', static_cast<std::int32_t>(object.boundSound), object.inUse});
}

// The table on its own, as the floors below the play floor see it.
class GameObjectTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        CreateGameObjectTable();
    }
    void TearDown() override {
        FreeGameObjectTable();
        // SetUp does not reset the hooks, so without this the recorders would stay installed for
        // the next test.
        SetObjectTableHooks(ObjectTableHooks{});
    }

    // The creation hooks run before the mark and see the in-use flag at 0; the mark is what lets
    // the removal hooks see 1.
    static std::int32_t MakeLive(std::int16_t kind) {
        const std::int32_t id = CreateGameObject(kind);
        MarkGameObjectInUse(id);
        return id;
    }
};

TEST_F(GameObjectTableTest, WithoutHooksRemovalStillFreesTheSlotAndRecounts) {
    const std::int32_t first = MakeLive(kCreatureKind);
    const std::int32_t last = MakeLive(kCreatureKind);
    SetGameObjectName(last, kObjectName, "Gone");
    // The count is one past the highest id in use, and 0 when no object is left.
    EXPECT_EQ(GameObjectHighestUsed(), last + 1);

    RemoveGameObject(last);
    EXPECT_FALSE(IsGameObjectActive(last));
    EXPECT_FALSE(HasGameObjectName(kObjectName, last));
    EXPECT_EQ(GameObjectHighestUsed(), first + 1);
    EXPECT_EQ(CreateGameObject(kCreatureKind), last) << "the freed slot is handed out again";
}

TEST_F(GameObjectTableTest, HooksSeeCreationAndRemovalBeforeTheSlotIsCleared) {
    ObjectTableHooks hooks;
    hooks.resetLook = RecordReset;
    hooks.releaseObject = RecordRelease;
    SetObjectTableHooks(hooks);

    const std::int32_t id = MakeLive(kGroundObjectKind);
    GetGameObject(id).figureId = 9;
    RemoveGameObject(id);
    RemoveGameObject(kGameObjectSlots);  // out of range: no hook runs

    // One L comes from the creation, then R and a second L from the removal.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].hook, 'L');
    EXPECT_EQ(calls[1].hook, 'R');
    EXPECT_EQ(calls[1].id, id);
    EXPECT_EQ(calls[1].inUse, 1) << "the release sees the object as it was";
    EXPECT_EQ(calls[2].hook, 'L');
    EXPECT_EQ(GetGameObject(id).figureId, 0);
    EXPECT_EQ(GameObjectHighestUsed(), 0);
}

TEST_F(GameObjectTableTest, OnlyPlayerFiguresHaveEmittersAndSoundsStopOutOfUseBeforeTheSlotIsCleared) {
    ObjectTableHooks hooks;
    hooks.releaseObject = RecordRelease;
    hooks.addSoundEmitter = RecordEmitterAdded;
    hooks.removeSoundEmitter = RecordEmitterRemoved;
    hooks.stopSounds = RecordSoundsStopped;
    SetObjectTableHooks(hooks);

    const std::int32_t creature = MakeLive(kCreatureKind);
    const std::int32_t player = MakeLive(kPlayerFigureKind);
    GetGameObject(player).boundSound = 7;
    RemoveGameObject(player);
    RemoveGameObject(creature);

    struct Expected {
        char hook;
        std::int32_t id;
        std::int16_t inUse;
    };
    // E sees 0 because creation comes before the mark. Removal runs e and R with the flag still at
    // 1 and stops the sounds once it is 0. S carries the sound slot: 7 for the player, 0 for the
    // creature, which gets neither E nor e.
    const Expected expected[] = {{'E', player, 0}, {'e', player, 1}, {'R', player, 1}, {'S', 7, 0},
                                 {'R', creature, 1}, {'S', 0, 0}};
    ASSERT_EQ(calls.size(), std::size(expected));
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].hook, expected[i].hook) << "call " << i;
        EXPECT_EQ(calls[i].id, expected[i].id) << "call " << i;
        EXPECT_EQ(calls[i].inUse, expected[i].inUse) << "call " << i;
    }
}

TEST_F(GameObjectTableTest, TakingOutOfUseRecountsOnlyForAnObjectInUse) {
    const std::int32_t low = MakeLive(kCreatureKind);
    const std::int32_t high = MakeLive(kCreatureKind);
    // Freeing the lower object leaves the count alone, since high still sets it.
    TakeGameObjectOutOfUse(low);
    EXPECT_EQ(GameObjectHighestUsed(), high + 1);
    TakeGameObjectOutOfUse(high);
    EXPECT_EQ(GameObjectHighestUsed(), 0);
    // An id out of range and an object already out of use both leave the count as it is.
    TakeGameObjectOutOfUse(-1);
    TakeGameObjectOutOfUse(high);
    EXPECT_EQ(GameObjectHighestUsed(), 0);
}

}  // namespace
