/*
 * Sends model changes (code 219) and worn-item lists (code 21) through Dispatch and checks how
 * they alter objects, their looks and the items they hold. The fixture provides a creature,
 * another player's figure and one prepared monster row; two helpers build the payload bytes. A
 * model change addressed to the session before its own object exists is held as pending and takes
 * effect when ApplyPendingModelChange is called. The records and the pending change are shared by
 * the whole process, so they are cleared before and after each test.
 */
#include <algorithm>
#include <iterator>
#include <vector>

#include "client/handlers/objects/appearance_messages.h"
#include "client/state/client_state.h"
#include "client/state/pending_appearance.h"
#include "game/figures/appearance/object_look.h"
#include "game/figures/objects/held_items.h"
#include "game/play/effects/object_effect_groups.h"
#include "game/state/table/game_object_table.h"
#include "game/state/records/game_records.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/ui/manager/support/recorded_calls.h"
#include "ui/manager/calls/ifm_figure_view.h"

namespace {

constexpr int kWornItems = 21;
constexpr int kModelChange = 219;
// The player can be addressed by the server id of its object or by its session id. The two differ
// here so that a test shows which of them was matched.
constexpr unsigned kOwnId = 50;
constexpr unsigned kSessionId = 7;
constexpr unsigned kCreatureId = 51;
constexpr unsigned kPlayerId = 52;
constexpr int kMonster = 120;

class AppearanceMessages : public ProtocolTest {
protected:
    // The base fixture has to be set up first, since the ids and objects added here build on it.
    // The world state is needed for the codes under test to be accepted.
    void SetUp() override {
        ProtocolTest::SetUp();
        Client().run.gameState = kStateWorld;
        ClearGameRecords();
        ClearPendingAppearance();
        RecordedFigureView() = {};
        stats_[kOwnServerIdStat] = kOwnId;
        stats_[kSessionIdStat] = kSessionId;
        creature_ = AddObject(kCreatureKind, kCreatureId);
        player_ = AddObject(kPlayerFigureKind, kPlayerId);
        MonsterRecord& row = MonsterRecordTable()[kMonster];
        // The base size for the checks below: 60 stays 60 without scaling and becomes 72 at 120
        // percent.
        row.column[MonsterRecord::kSizeColumn] = 60;
        row.column[15] = 2;   // the figure uses render mode 3
        row.column[41] = 33;  // effect group in slot 0
    }
    void TearDown() override {
        ClearGameRecords();
        ClearPendingAppearance();
        ProtocolTest::TearDown();
    }

    int creature_ = 0;
    int player_ = 0;
};

// Six bytes: the object's id and the model word, both high byte first, then the scale and the
// flags. A test passes a shorter list by hand to fall below this length.
std::vector<std::uint8_t> ModelChange(unsigned serverId, unsigned word, int scale, int flags) {
    std::vector<std::uint8_t> payload(6);
    PutBig16(payload, 0, serverId);
    PutBig16(payload, 2, word);
    payload[4] = static_cast<std::uint8_t>(scale);
    payload[5] = static_cast<std::uint8_t>(flags);
    return payload;
}

TEST_F(AppearanceMessages, ModelChangeTakesTheCreatureOrPlayerModel) {
    Dispatch(kModelChange, ModelChange(kCreatureId, kMonster, 60, 1));
    const GameObject& c = GetGameObject(creature_);
    EXPECT_EQ(c.monsterId, kMonster);
    // The scale byte 60 comes out as 120 percent, and the row's size of 60 at 120 percent gives
    // 72.
    EXPECT_EQ(c.scalePercent, 120);
    EXPECT_EQ(c.size, 72);
    EXPECT_EQ(c.displayState, 2);
    EXPECT_EQ(c.torch, 1);
    EXPECT_EQ(AttachedEffectGroup(creature_, 0), 33);

    // Player: model 120, build 3 (105 %), variant 5.
    Dispatch(kModelChange, ModelChange(kPlayerId, kMonster | (3u << 11) | (5u << 13), 0, 0));
    // The player's word is 120 + 3 * 2048 + 5 * 8192 = 47224. The model is in the low 11 bits, the
    // build in the next two and the variant in the top three.
    const GameObject& p = GetGameObject(player_);
    EXPECT_EQ(p.monsterId, kMonster);
    EXPECT_EQ(p.scalePercent, 105);
    EXPECT_EQ(p.figureVariant, 5);
    EXPECT_EQ(p.torch, 0);
}

TEST_F(AppearanceMessages, ModelChangeOfTheOwnObjectRefreshesTheFigureView) {
    const int own = AddObject(kPlayerFigureKind, kOwnId);
    // The view is refreshed for the object that the state names as the player's own, so this must
    // be set before the message arrives.
    state_.ownObjectId = own;
    GetGameObject(own).figureId = 4;
    Dispatch(kModelChange, ModelChange(kOwnId, kMonster, 0, 0));
    EXPECT_EQ(GetGameObject(own).monsterId, kMonster);
    EXPECT_EQ(RecordedFigureView().calls, 1);
    EXPECT_EQ(RecordedFigureView().figure, 4);
    EXPECT_EQ(RecordedFigureView().size, 60);
}

TEST_F(AppearanceMessages, ModelChangeForTheSessionBeforeTheObjectIsKeptAndAppliedLater) {
    Dispatch(kModelChange, ModelChange(kSessionId, 99, 0, 0));
    Dispatch(kModelChange, ModelChange(kSessionId, kMonster, 0, 0));  // replaces the first
    Dispatch(kModelChange, ModelChange(300, 98, 0, 0));               // unknown, not ours: dropped
    ASSERT_TRUE(PendingModel().set);
    // One change is kept at a time, so the later model 120 has taken the place of 99. The message
    // for id 300 matches neither an object nor the session and leaves the kept one alone.
    EXPECT_EQ(PendingModel().modelWord, kMonster);

    const int own = AddObject(kPlayerFigureKind, kOwnId);
    state_.ownObjectId = own;
    ApplyPendingModelChange(&state_);
    EXPECT_EQ(GetGameObject(own).monsterId, kMonster);
    // Applying the change also clears it, so a second call would not put an old model back on the
    // object.
    EXPECT_FALSE(PendingModel().set);
}

TEST_F(AppearanceMessages, ModelChangeOutsideTheMonsterTableChangesNothing) {
    GetGameObject(creature_).monsterId = 5;
    // The number must be checked against the monster table before it is used as an index; a
    // rejected one leaves the old model 5 in place.
    Dispatch(kModelChange, ModelChange(kCreatureId, 2500, 0, 0));
    Dispatch(kModelChange, {0, kCreatureId, 0, kMonster, 0});  // short
    EXPECT_EQ(GetGameObject(creature_).monsterId, 5);
}

// A worn-items payload: id, hood flag, selectors and the records.
std::vector<std::uint8_t> Worn(unsigned serverId, int hood, int selectors, int count,
                               const std::vector<std::uint8_t>& records) {
    // The hood flag sits in bit 1 of the third byte. The count is passed apart from the records,
    // which lets the malformed cases claim more records than they contain.
    std::vector<std::uint8_t> payload = {static_cast<std::uint8_t>(serverId >> 8), static_cast<std::uint8_t>(serverId),
                                         static_cast<std::uint8_t>(hood << 1), static_cast<std::uint8_t>(selectors),
                                         static_cast<std::uint8_t>(count)};
    std::copy(records.begin(), records.end(), std::back_inserter(payload));
    return payload;
}

TEST_F(AppearanceMessages, WornItemRecordsReadTheirModelsAttachBytesAndEffects) {
    constexpr int kQuiverRow = 0x30;
    constexpr int kGlowingRow = 0x156;
    ObjectRecordTable()[kQuiverRow].column[15] = 3;   // an item of the quiver kind
    ObjectRecordTable()[kGlowingRow].column[25] = 12;  // the row's worn effect
    // A record starts with the slot, the flags and the low colour byte; bit 0 of the flags adds
    // 256 to the colour. Slots from 20 up have an attach byte next. Flag bit 7 then announces a
    // 16-bit model and bit 6 an 8-bit one, and bit 5 an effect byte at the end. For slot 15, 0xA0
    // therefore means model 0x0155 followed by effect 6.
    const std::vector<std::uint8_t> records = {
        0x81, 0xC0, 0x05, 0x12, 0x34,        // slot 1: bits 7 and 6, a 16-bit alternate model
        0x02, 0x41, 0x02, 0x07,              // slot 2: an 8-bit model, colour 0x102
        22, 0x80, 0x00, 0x09, 0x00, 0x44,    // slot 22: the attach byte 9, then the model
        15, 0xA0, 0x03, 0x01, 0x55, 0x06,    // slot 15: worn, no attach byte, effect 6
        27, 0x00, 0x00, 0x05,                // slot 27: no model, on the belt whatever its attach byte
        12, 0x80, 0x04, 0x01, 0x56,          // slot 12: coloured, no effect byte: the row's effect
        13, 0x80, 0x00, 0x01, 0x56,          // slot 13: the same item uncoloured: no effect
        25, 0x40, 0x00, 0x02, 0x30,          // slot 25: a quiver-kind item hangs as a quiver
        26, 0x40, 0x00, 0x0B, 0x31,          // slot 26: its own attach byte
        0x03, 0x40, 0x00, 0x08,              // slot 3: the latest attach byte, slot 26's
    };
    GetObjectLook(player_).worn[9] = WornItem{77, 1, 0};  // from an earlier list
    // These old values are nonzero so that the resets expected after the new list can be seen.
    GetObjectLook(player_).partMode = 7;
    GetGameObject(player_).heldItems[0] = 40;
    GetGameObject(player_).heldColours[0] = 9;
    Dispatch(kWornItems, Worn(kPlayerId, 1, 0x1F, 10, records));
    const ObjectLook& look = GetObjectLook(player_);
    // Worn items are stored from slot 10 on, so slot 15 is entry 5. Entry 9 belongs to slot 19,
    // which the list does not mention.
    EXPECT_EQ(look.worn[5].item, 0x155) << "the figure wears what slot 15 lists";
    EXPECT_EQ(look.worn[5].colour, 3u);
    EXPECT_EQ(look.worn[9].item, 0) << "what the list leaves out is taken off";
    EXPECT_EQ(look.hoodUp, 1);
    EXPECT_EQ(look.partMode, 0) << "the part state starts over";
    struct Worn {
        int slot;
        int effect;
    };
    // Slots 12 and 13 carry the same item and differ in colour, 4 against 0. That alone decides
    // whether the row's effect 12 is used; slot 15 has its own effect byte.
    for (const Worn w : {Worn{15, 6}, Worn{12, 12}, Worn{13, 0}}) {
        EXPECT_EQ(look.worn[static_cast<std::size_t>(w.slot - 10)].effect, w.effect) << w.slot;
    }
    const GameObject& p = GetGameObject(player_);
    EXPECT_EQ(p.cloakState, 1);
    // The selector byte 0x1F holds two halves: the high one, 1, is the first active slot, and the
    // low one, 0xF, means that no slot is active.
    EXPECT_EQ(p.activeSlotA, 1);
    EXPECT_EQ(p.activeSlotB, kNoActiveSlot);
    EXPECT_EQ(p.heldItemsState, 2);
    struct Held {
        int slot;
        int item;
        int colour;
        int attach;
    };
    // The stored attach kind is not always the byte sent. Slot 25 sent 2 but gets 7 for its
    // quiver-kind item, and slot 27 sent 5 but gets 1 because it has no model. Slots 22 and 26
    // keep their 9 and 11.
    const Held held[] = {
        {0, 0, 0, 0},         // what the list leaves out is put away
        {1, 0x1234, 5, 0},    // bit 7 of byte 1 wins over bit 6; no attach byte yet
        {2, 7, 0x102, 0},
        {3, 8, 0, 11},        // the attach byte of the latest record above slot 19
        {22, 0x44, 0, 9},
        {25, kQuiverRow, 0, 7},
        {26, 0x31, 0, 11},
        {27, 0, 0, 1},
    };
    for (const Held& h : held) {
        EXPECT_EQ(p.heldItems[h.slot], h.item) << h.slot;
        EXPECT_EQ(p.heldColours[h.slot], h.colour) << h.slot;
        EXPECT_EQ(p.heldAttachKinds[h.slot], h.attach) << h.slot;
    }
}

TEST_F(AppearanceMessages, CreatureSelectorsDefaultToWhatItHolds) {
    struct Case {
        int slot;
        int a;
        int b;
    };
    // With both selector halves at 0xF, the creature's active slots follow from the item in its
    // list: slot 0 sets the second selector, slot 1 the first, and slots 2 and 3 set both.
    for (const Case c : {Case{0, kNoActiveSlot, 0}, Case{1, 1, kNoActiveSlot}, Case{2, 2, 2}, Case{3, 3, 3}}) {
        Dispatch(kWornItems, Worn(kCreatureId, 0, 0xFF, 1, {static_cast<std::uint8_t>(c.slot), 0x40, 0x00, 0x09}));
        EXPECT_EQ(GetGameObject(creature_).activeSlotA, c.a) << c.slot;
        EXPECT_EQ(GetGameObject(creature_).activeSlotB, c.b) << c.slot;
    }
    // The previous list left an item in slot 3, so this also shows that an empty list puts it
    // away.
    Dispatch(kWornItems, Worn(kCreatureId, 0, 0xFF, 0, {}));
    EXPECT_EQ(GetGameObject(creature_).activeSlotA, kNoActiveSlot) << "an empty list holds nothing";
    EXPECT_EQ(GetGameObject(creature_).activeSlotB, kNoActiveSlot);
    EXPECT_EQ(GetGameObject(creature_).heldItems[3], 0);
    EXPECT_EQ(GetGameObject(creature_).heldItemsState, 0);
}

TEST_F(AppearanceMessages, MalformedWornItemsChangeNothing) {
    // A valid list sets the starting point: item 9 in slot 0 and selector byte 0x01, which makes
    // slot 1 the second active slot.
    Dispatch(kWornItems, Worn(kPlayerId, 0, 0x01, 1, {0x00, 0x40, 0x00, 0x09}));
    // These lists carry the selector byte 0x22, and several put item 1 in slot 0, so a list
    // applied even in part would show. The second one has a good first record, which means the
    // whole list must be checked before anything is changed.
    const std::vector<std::vector<std::uint8_t>> payloads = {
        Worn(kPlayerId, 0, 0x22, 1, {0x00, 0x80, 0x00, 0x01}),        // 16-bit model cut short
        Worn(kPlayerId, 0, 0x22, 2, {0x00, 0x40, 0x00, 0x01}),        // second record missing
        Worn(kPlayerId, 0, 0x22, 1, {25, 0x00, 0x00}),                 // attach byte missing
        Worn(kPlayerId, 0, 0x22, 1, {0x00, 0x40, 0x00, 0x01, 0x77}),  // a byte past the records
        Worn(kOwnId, 0, 0x22, 1, {0x00, 0x40, 0x00, 0x01}),           // the player's own: ignored
        Worn(kPlayerId, 0, 0x22, 1, {40, 0x40, 0x00, 0x00, 0x01}),    // a slot past the listed range
        Worn(kPlayerId, 0, 0x22, 1, {0xFF, 0x00, 0x00, 0x00}),         // the highest slot number
    };
    for (const auto& payload : payloads) {
        Dispatch(kWornItems, payload);
    }
    // Checked once after all the payloads, since a single list that got through would have
    // replaced the 9 or the selector.
    EXPECT_EQ(GetGameObject(player_).heldItems[0], 9);
    EXPECT_EQ(GetGameObject(player_).activeSlotB, 1);
}

}  // namespace
