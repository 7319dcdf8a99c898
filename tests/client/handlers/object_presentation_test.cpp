/*
 * Dispatches decoration, name-and-level and attack messages and checks what they change: object
 * fields, name slots, attached effect groups, the player session and the recorded figure and
 * interface calls. The fixture starts from a fresh session and empty recorders. Messages address
 * objects by server id, while the expectations use the table id that Object returns. Within a
 * test, later messages often rely on what earlier ones left.
 */
#include <cstring>
#include <string>
#include <vector>

#include "client/state/client_state.h"
#include "game/figures/plates/name_plates.h"
#include "game/play/effects/object_effect_groups.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/game/figures/support/recorded_figure_calls.h"
#include "tests/support/fresh_player_session.h"
#include "tests/ui/manager/support/recorded_calls.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/pregame/screens/character_slots.h"

namespace {

constexpr int kDecoration = 76;
constexpr int kAttack = 188;
constexpr int kNameAndLevel = 238;

class ObjectPresentation : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        Client().run.gameState = kStateWorld;
        FreshPlayerSession();
        RecordedFigureEquipmentCalls() = FigureEquipmentCalls{};
        RecordedFigureDisplayCalls() = FigureDisplayCalls{};
        RecordedInterfaceHighlightCalls() = InterfaceHighlightCalls{};
    }

    // Returns the table id and not the server id; the two must not be mixed up when building
    // payloads.
    static int Object(std::int16_t kind, unsigned serverId) {
        const int id = CreateGameObject(kind);
        MarkGameObjectInUse(id);
        GetGameObject(id).serverId = serverId;
        return id;
    }

    static std::string Name(int slot, int object) {
        // The zeroed buffer reads as an empty string even if nothing is written to it.
        char text[kGameObjectNameSize] = {};
        GetGameObjectName(slot, object, text, sizeof text);
        return text;
    }
};

// The sub-code in byte 2 decides what the three bytes and the word mean, so the parameters have no
// fixed role.
std::vector<std::uint8_t> Decoration(unsigned serverId, int code, std::uint8_t a, std::uint8_t b, std::uint8_t c,
                                     unsigned word) {
    std::vector<std::uint8_t> payload(8);
    PutBig16(payload, 0, serverId);
    payload[2] = static_cast<std::uint8_t>(code);
    payload[3] = a;
    payload[4] = b;
    payload[5] = c;
    PutBig16(payload, 6, word);
    return payload;
}

// The second length byte comes right after the guild text, so its offset depends on the guild's
// length. An empty guild puts it at byte 5.
std::vector<std::uint8_t> NameAndLevel(unsigned serverId, unsigned level, const std::string& guild,
                                       const std::string& name) {
    std::vector<std::uint8_t> payload(5);
    PutBig16(payload, 0, serverId);
    PutBig16(payload, 2, level);
    payload[4] = static_cast<std::uint8_t>(guild.size());
    payload.insert(payload.end(), guild.begin(), guild.end());
    payload.push_back(static_cast<std::uint8_t>(name.size()));
    payload.insert(payload.end(), name.begin(), name.end());
    return payload;
}

// Health is the last of the 13 bytes, so dropping one byte makes the message too short.
std::vector<std::uint8_t> Attack(unsigned attacker, unsigned defender, unsigned weapon, std::uint8_t health) {
    std::vector<std::uint8_t> payload(13);
    PutBig16(payload, 0, attacker);
    PutBig16(payload, 2, defender);
    PutBig16(payload, 4, weapon);
    payload[10] = 3;
    payload[11] = 4;
    payload[12] = health;
    return payload;
}

TEST_F(ObjectPresentation, TokenPairsArePackedFromSlotZeroAndOnlyAChangeReattaches) {
    const int object = Object(kCreatureKind, 40);
    // A stale value in the last pair shows whether the message rewrites all five pairs or just the
    // ones it fills.
    GetGameObject(object).tokenPairs[4][0] = 9;
    Dispatch(kDecoration, Decoration(40, 3, 0x21, 0x00, 0x43, 0));
    const GameObject& o = GetGameObject(object);
    // The low half of a byte comes first: 0x21 gives {1, 2}. The empty 0x00 is skipped, so 0x43
    // moves up to the second place as {3, 4}.
    const std::uint8_t expected[5][2] = {{1, 2}, {3, 4}, {0, 0}, {0, 0}, {0, 0}};
    EXPECT_EQ(std::memcmp(o.tokenPairs, expected, sizeof expected), 0);
    EXPECT_EQ(AttachedEffectGroup(object, 0), 76);

    // 999 is a marker. Sending the same pairs again must leave it in place; attaching the group
    // anew would bring back 76.
    ApplyEffectGroup(999, object, 0);
    Dispatch(kDecoration, Decoration(40, 3, 0x21, 0x00, 0x43, 0));
    EXPECT_EQ(AttachedEffectGroup(object, 0), 999);

    // Pairs in the word: bits 8-11 first, then bits 0-3; empty pairs end the group.
    Dispatch(kDecoration, Decoration(40, 3, 0, 0, 0, 0x0501));
    // 0x0501 has 5 in bits 8-11 and 1 in bits 0-3, which gives {5, 0} and {1, 0}.
    const std::uint8_t fromWord[5][2] = {{5, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 0}};
    EXPECT_EQ(std::memcmp(o.tokenPairs, fromWord, sizeof fromWord), 0);
    // 0xF0 has 0 in its low half, and the pair counts as empty despite the 15 in the other half,
    // so the group is detached.
    Dispatch(kDecoration, Decoration(40, 3, 0xF0, 0, 0, 0));
    EXPECT_EQ(AttachedEffectGroup(object, 0), 0);
}

TEST_F(ObjectPresentation, DecorationsAskTheirObjectKind) {
    const int creature = Object(kCreatureKind, 40);
    const int player = Object(kPlayerFigureKind, 41);
    GetGameObject(creature).figureId = 12;
    GetGameObject(creature).opacity = 60;
    GetGameObject(player).realm = 2;

    Dispatch(kDecoration, Decoration(40, 1, 1, 0, 0, 0));
    EXPECT_EQ(GetGameObject(creature).peaceful, 1);
    Dispatch(kDecoration, Decoration(40, 6, 0, 0, 0, 0));
    EXPECT_EQ(GetGameObject(creature).partToggle2, 0);
    EXPECT_EQ(RecordedFigureDisplayCalls().renderModeCalls, 2);  // mode 2 off, mode 0 on for 60 % opacity
    EXPECT_EQ(RecordedFigureDisplayCalls().lastRenderMode, 0);
    Dispatch(kDecoration, Decoration(41, 6, 1, 0, 0, 0));
    EXPECT_EQ(GetGameObject(player).partToggle2, 0);

    Dispatch(kDecoration, Decoration(41, 12, 0, 1, 0, 300));
    // The middle byte supplies bit 16 and the word the low part: 300 is 0x12C, so 1 and 300 give
    // 0x1012C.
    EXPECT_EQ(GetGameObject(player).modelCode, 0x1012Cu);
    // The group depends on the realm: realm 2 gives 108 here, and realm 1 gives 107 in the test
    // for the own figure.
    EXPECT_EQ(AttachedEffectGroup(player, 2), 108);
    // The same message sent to a creature attaches nothing, because this sub-code applies to
    // player figures.
    Dispatch(kDecoration, Decoration(40, 12, 0, 1, 0, 300));
    EXPECT_EQ(AttachedEffectGroup(creature, 2), 0);
    Dispatch(kDecoration, Decoration(41, 12, 1, 0, 0, 0));
    EXPECT_EQ(AttachedEffectGroup(player, 2), 0);

    Dispatch(kDecoration, Decoration(41, 13, 0, 0, 0, 55));
    EXPECT_EQ(GetGameObject(player).auraValue, 55);
    EXPECT_EQ(AttachedEffectGroup(player, 3), 55);
    EXPECT_EQ(RecordedInterfaceHighlightCalls().windowCalls, 0);  // not the player's own
    // A first byte of 1 clears the aura even though the word still carries 55.
    Dispatch(kDecoration, Decoration(41, 13, 1, 0, 0, 55));
    EXPECT_EQ(GetGameObject(player).auraValue, 0);
    EXPECT_EQ(AttachedEffectGroup(player, 3), 0);

    Dispatch(kDecoration, Decoration(41, 4, 0, 0, 0, 0));
    EXPECT_EQ(GetGameObject(player).specialModel, 1);
    EXPECT_EQ(RecordedFigureEquipmentCalls().lastEquipmentObject, player);
}

TEST_F(ObjectPresentation, OwnFigureDecorationsReachThePlayerAndTheInterface) {
    const int own = Object(kPlayerFigureKind, 77);
    // Server id 77 now belongs to the player's own figure, so the decorations below also reach the
    // player state and the interface.
    state_.ownObjectId = own;
    Client().choice.currentRealm = 7;
    Client().choice.lastSlot = 12;
    // Slots are emptied first so that the class 58 found in slot 12, the last one used, must come
    // from the message.
    ClearCharacterSlots();

    Dispatch(kDecoration, Decoration(77, 4, 0, 0, 0, 0));
    EXPECT_EQ(state_.specialModel, 1);
    EXPECT_EQ(CharacterSlots[12].classId, 58);
    EXPECT_EQ(CharacterSlots[12].class58, 1);
    Dispatch(kDecoration, Decoration(77, 12, 0, 0, 0, 5));
    EXPECT_EQ(AttachedEffectGroup(own, 2), 107);  // realm 7 counts as 1
    Dispatch(kDecoration, Decoration(77, 13, 1, 0, 0, 0));
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastWindow, 61);
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastShow, 0);
    Dispatch(kDecoration, Decoration(77, 14, 0, 0, 0, 90));
    // A value of 0 does not overwrite the timer: it still reads 90 below, while sub-code 15 sets
    // the maximum separately.
    Dispatch(kDecoration, Decoration(77, 14, 0, 0, 0, 0));
    Dispatch(kDecoration, Decoration(77, 15, 0, 0, 0, 600));
    EXPECT_EQ(RecordedInterfaceHighlightCalls().relicTimer, 90);
    EXPECT_EQ(RecordedInterfaceHighlightCalls().relicTimerMax, 600);
    // Server id 0 names no object; this sub-code goes straight to the interface. The word counts
    // minutes, so 2 becomes 2 * 60 * 1000 = 120000 milliseconds.
    Dispatch(kDecoration, Decoration(0, 9, 21, 0, 0, 2));
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastElement, 21);
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastMilliseconds, 120000);
    Dispatch(kDecoration, Decoration(0, 5, 3, 0, 0, 0));
    EXPECT_EQ(Client().run.serviceDisplayMode, 3);
    // Realm and slot are put back so that they do not carry over into other tests.
    Client().choice.currentRealm = 0;
    Client().choice.lastSlot = -1;
}

TEST_F(ObjectPresentation, ExtraNameLineIsBoundedByThePayloadAndTheName) {
    const int player = Object(kPlayerFigureKind, 41);
    struct Case {
        std::uint8_t set;
        std::uint8_t length;
        std::string text;
        std::string expected;
    };
    // The cases run in order on one figure, so a refused case expects the text left by the one
    // before. 47 characters are taken and 48 are not, which leaves room for the terminator in a
    // 48-byte name.
    const Case cases[] = {
        {1, 5, "Hello", "Hello"},
        {1, 5, "Hel", "Hello"},                         // text runs past the payload: refused
        {1, 48, std::string(48, 'x'), "Hello"},         // longer than a name: refused
        {1, 47, std::string(47, 'y'), std::string(47, 'y')},
        {2, 0, "", std::string(47, 'y')},              // neither set nor clear
        {0, 0, "", ""},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> payload = Decoration(41, 11, c.set, 0, c.length, 0);
        payload.insert(payload.end(), c.text.begin(), c.text.end());
        Dispatch(kDecoration, payload);
        EXPECT_EQ(Name(kExtraLine, player), c.expected) << c.text;
    }
}

TEST_F(ObjectPresentation, UnknownObjectsAndSubCodesChangeNothing) {
    const int creature = Object(kCreatureKind, 40);
    // These codes lie on both sides of the sub-codes used in the other tests, with non-zero
    // arguments that would show if one were acted on.
    for (const int code : {0, 16, 255}) {
        Dispatch(kDecoration, Decoration(40, code, 1, 1, 1, 1));
    }
    Dispatch(kDecoration, Decoration(99, 1, 1, 0, 0, 0));
    // Read without a length check, these bytes would name object 40, sub-code 1 and value 1, and
    // would set peaceful.
    Dispatch(kDecoration, {0, 40, 1, 1});  // short of the layout
    EXPECT_EQ(GetGameObject(creature).peaceful, 0);
    EXPECT_EQ(RecordedInterfaceHighlightCalls().highlights, 0);
}

TEST_F(ObjectPresentation, NameAndLevelStoresChangedNamesAndLevel) {
    const int creature = Object(kCreatureKind, 40);
    const int player = Object(kPlayerFigureKind, 41);
    // Ties the figure to plate 5, whose kind is checked further down.
    GetGameObject(player).namePlate = 5;
    stats_[kOwnServerIdStat] = 77;

    Dispatch(kNameAndLevel, NameAndLevel(40, 12, "Guild", "Wolf"));
    EXPECT_EQ(GetGameObject(creature).level, 12);
    EXPECT_EQ(Name(kGuildName, creature), "Guild");
    EXPECT_EQ(Name(kObjectName, creature), "Wolf");
    // For a player figure the second text goes into the last name, while for the creature above it
    // became the object name.
    Dispatch(kNameAndLevel, NameAndLevel(41, 3, "", "Smith"));
    EXPECT_EQ(Name(kLastName, player), "Smith");

    // Length 255: only the level; the plate kind follows a changed level.
    NamePlateSetKind(-1, 5);
    std::vector<std::uint8_t> onlyLevel = {0, 41, 0, 9, 255};
    Dispatch(kNameAndLevel, onlyLevel);
    EXPECT_EQ(GetGameObject(player).level, 9);
    EXPECT_EQ(Name(kLastName, player), "Smith");
    EXPECT_NE(GetNamePlateKind(5), -1);

    // All four carry level 50, and the last three aim at the creature, so a level still at 12
    // shows that the message was dropped as a whole and not applied up to the bad field.
    const std::vector<std::vector<std::uint8_t>> refused = {
        NameAndLevel(77, 50, "Own", "Self"),              // the player's own id
        {0, 40, 0, 50, 10, 'a', 'b'},                     // guild runs past the payload
        {0, 40, 0, 50, 2, 'a', 'b', 9, 'c'},              // name runs past the payload
        NameAndLevel(40, 50, std::string(48, 'g'), "x"),  // longer than a name
    };
    for (const auto& payload : refused) {
        Dispatch(kNameAndLevel, payload);
        EXPECT_EQ(GetGameObject(creature).level, 12);
        EXPECT_EQ(Name(kGuildName, creature), "Guild");
    }
}

TEST_F(ObjectPresentation, AttackOnThePlayerWithoutTargetTargetsTheAttacker) {
    const int own = Object(kPlayerFigureKind, 77);
    const int attacker = Object(kCreatureKind, 40);
    state_.ownObjectId = own;
    Dispatch(kAttack, Attack(40, 77, 12, 64));
    EXPECT_EQ(RecordedFigureEquipmentCalls().attacks, 1);
    EXPECT_EQ(RecordedFigureEquipmentCalls().lastAttack.attacker, attacker);
    EXPECT_EQ(RecordedFigureEquipmentCalls().lastAttack.weaponRow, 12);
    EXPECT_EQ(GetGameObject(own).health, 64);
    // The fresh session has no target, so the attacker becomes it. The target is stored as a table
    // id, while lastAttacker keeps the server id 40.
    EXPECT_EQ(Session().selection.currentTarget, attacker);
    EXPECT_EQ(Session().selection.lastAttacker, 40);

    // An attacker without a plate is not targeted; an unknown one is remembered.
    Session().selection.currentTarget = 0;
    GetGameObject(attacker).displayState = -1;
    Dispatch(kAttack, Attack(40, 77, 0, 50));
    EXPECT_EQ(Session().selection.currentTarget, 0);
    Dispatch(kAttack, Attack(55, 77, 0, 50));
    EXPECT_EQ(Session().selection.lastAttacker, 55);
    // The attack is still played for an unknown attacker, with 0 in place of its object.
    EXPECT_EQ(RecordedFigureEquipmentCalls().lastAttack.attacker, 0);
}

// Each payload breaks one rule: weapon 4500, health 101, or 12 bytes instead of 13. The defender
// starts at 100 so that writing 101 or 10 would show.
TEST_F(ObjectPresentation, AttackOutOfRangeIsRefused) {
    const int defender = Object(kCreatureKind, 40);
    GetGameObject(defender).health = 100;
    Dispatch(kAttack, Attack(0, 40, 4500, 10));
    Dispatch(kAttack, Attack(0, 40, 0, 101));
    std::vector<std::uint8_t> shortPayload = Attack(0, 40, 0, 10);
    shortPayload.pop_back();
    Dispatch(kAttack, shortPayload);
    EXPECT_EQ(RecordedFigureEquipmentCalls().attacks, 0);
    EXPECT_EQ(GetGameObject(defender).health, 100);
}

}  // namespace
