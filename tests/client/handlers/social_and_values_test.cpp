/*
 * Server messages about friends, assists, targets, speed, windows and the realm map are dispatched
 * as raw payloads, and their effect is read back from the place each one ends up in. That may be
 * the player session, the friends list, the player's motion record, the recorded interface calls,
 * the data store or the frames sent in reply. The fixture resets the shared records before a test
 * and lends the session a motion record of its own. Tests often follow a valid message with one
 * that is cut short or out of range, and check that the earlier result still stands.
 */
#include <cstring>
#include <string>
#include <vector>

#include "client/handlers/social/social_messages.h"
#include "client/handlers/world_values.h"
#include "client/state/client_state.h"
#include "client/state/records/friends_online.h"
#include "game/play/player/follow_target.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/client/support/sent_frames.h"
#include "tests/support/fresh_player_session.h"
#include "tests/ui/manager/support/recorded_calls.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/calls/ifm_social.h"
#include "tests/ui/manager/support/detached_data_store.h"
#include "ui/manager/calls/ifm_housing.h"
#include "ui/manager/calls/unplaced_values.h"
#include "ui/windows/selection/selection_list.h"

namespace {

enum Code {
    kWindowList3 = 3,
    kWindowList5 = 5,
    kWindowText19 = 19,
    kInterfaceValues24 = 24,
    kRealmMapStateA = 68,
    kRealmMapMarkerRemove = 69,
    kRealmMapMarkerAdd = 70,
    kRealmMapStateB = 89,
    kSelectionFlag = 92,
    kSecondTarget = 136,
    kSpeedValues = 182,
    kInterfaceValues189 = 189,
    kFriendEntered = 197,
    kFriendLeft = 198,
    kLineOfSight = 208,
    kObjectValues = 222,
    kGroundAssist = 223,
    kAssistResult = 246,
};

class SocialAndValues : public ProtocolTest {
protected:
    // The session holds only a pointer to motion_, a fixture member, so TearDown takes it back
    // before the fixture is destroyed. The final TakeSentFrames drops frames already waiting, so a
    // test sees only its own.
    void SetUp() override {
        ProtocolTest::SetUp();
        Client().run.gameState = kStateWorld;
        FriendsOnline() = FriendsOnlineList{};
        FreshPlayerSession();
        RecordedInterfaceSocialCalls() = InterfaceSocialCalls{};
        RecordedInterfaceHighlightCalls() = InterfaceHighlightCalls{};
        RecordedInterfaceHousingCalls() = InterfaceHousingCalls{};
        StopFollowTarget();
        motion_ = PlayerMotion{};
        Session().records.motion = &motion_;
        TakeSentFrames();
    }
    void TearDown() override {
        Session().records.motion = nullptr;
        ProtocolTest::TearDown();
    }
    // Returns the local object id, which is what the session stores. Payloads carry the server id
    // instead, so tests compare the result of this helper and not the number they sent.
    static int Object(unsigned serverId) {
        const int id = CreateGameObject(kCreatureKind);
        MarkGameObjectInUse(id);
        GetGameObject(id).serverId = serverId;
        return id;
    }
    // Each name has a length byte, and a length of 0 ends the list.
    static std::vector<std::uint8_t> Names(std::initializer_list<std::string> names) {
        std::vector<std::uint8_t> bytes;
        for (const std::string& name : names) {
            bytes.push_back(static_cast<std::uint8_t>(name.size()));
            bytes.insert(bytes.end(), name.begin(), name.end());
        }
        bytes.push_back(0);
        return bytes;
    }
    // Writes big-endian 16-bit words from the start and leaves the rest zero. The size must cover
    // two bytes per word.
    static std::vector<std::uint8_t> Words(std::initializer_list<unsigned> words, std::size_t size) {
        std::vector<std::uint8_t> bytes(size, 0);
        std::size_t at = 0;
        for (unsigned w : words) {
            PutBig16(bytes, at, w);
            at += 2;
        }
        return bytes;
    }
    PlayerMotion motion_;
    // Window values written by the handlers are read back from here by key, and by index where a
    // key holds several.
    DetachedDataStore store_;
};

TEST_F(SocialAndValues, FriendsMoveToTheFrontOnceAndLeaveOnlyWhenListed) {
    Dispatch(kFriendEntered, Names({"Alda", "Bren"}));
    // Names match without regard to case. The entry moves to the front and takes the new spelling,
    // so "ALDA" stands before "Bren".
    Dispatch(kFriendEntered, Names({"ALDA"}));
    EXPECT_EQ(FriendsOnline().count, 2) << "a name already listed is not duplicated";
    EXPECT_STREQ(FriendsOnline().names[0].data(), "ALDA");
    EXPECT_STREQ(FriendsOnline().names[1].data(), "Bren");
    EXPECT_EQ(RecordedInterfaceSocialCalls().friendsCount, 2);
    EXPECT_EQ(RecordedInterfaceSocialCalls().lastRefreshedWindow, 20);

    // "nobody" is not listed and is passed over, without stopping "bren" from removing "Bren".
    Dispatch(kFriendLeft, Names({"nobody", "bren"}));
    EXPECT_EQ(FriendsOnline().count, 1);
    EXPECT_STREQ(RecordedInterfaceSocialCalls().firstFriend, "ALDA");

    // Dropping the end mark and the last letter leaves a length of 4 with only three letters
    // behind it.
    std::vector<std::uint8_t> cut = Names({"Cara"});
    cut.pop_back();
    cut.pop_back();
    Dispatch(kFriendEntered, cut);
    EXPECT_EQ(FriendsOnline().count, 1) << "a name past the payload refuses the message";
}

TEST_F(SocialAndValues, FriendsListKeepsTheFortyMostRecent) {
    // New names enter at the front and the oldest fall off the end. Of friend0 to friend44 the
    // first five are lost, which puts friend5 at place 39.
    for (int i = 0; i < 45; ++i) FriendsOnline().Enter(("friend" + std::to_string(i)).c_str());
    EXPECT_EQ(FriendsOnline().count, kFriendsOnline);
    EXPECT_STREQ(FriendsOnline().names[0].data(), "friend44");
    EXPECT_STREQ(FriendsOnline().names[39].data(), "friend5");
    FriendsOnline().Enter(std::string(60, 'n').c_str());
    // Names are cut to 31 characters.
    EXPECT_EQ(std::strlen(FriendsOnline().names[0].data()), 31u);
}

TEST_F(SocialAndValues, AssistResults) {
    const int object = Object(300);
    // Byte 2 selects the action: 0 targets the object, 1 follows it and 2 clears the target.
    std::vector<std::uint8_t> payload = Words({300}, 3);
    payload[2] = 0;
    Dispatch(kAssistResult, payload);
    EXPECT_EQ(Session().selection.currentTarget, object);
    payload[2] = 1;
    Dispatch(kAssistResult, payload);
    EXPECT_EQ(GetFollowTarget(), object);
    payload[2] = 2;
    Dispatch(kAssistResult, payload);
    EXPECT_EQ(Session().selection.currentTarget, 0);
    // Byte 2 is 0 here, so a known object would become the target.
    std::vector<std::uint8_t> unknown = Words({999}, 3);
    Dispatch(kAssistResult, unknown);
    EXPECT_EQ(Session().selection.currentTarget, 0) << "an unknown object is not targeted";
}

TEST_F(SocialAndValues, GroundAssistRangeIsTheApproximatedDistance) {
    // The distance is the longer side plus half the shorter, rounded down, and 4096 itself is
    // still in range. A shorter side of 2193 adds 1096 and just fits, while 2194 adds 1097 and
    // does not.
    EXPECT_TRUE(WithinGroundAssistRange(4096, 0));
    EXPECT_FALSE(WithinGroundAssistRange(4097, 0));
    EXPECT_TRUE(WithinGroundAssistRange(3000, 2193));   // 3000 + 1096
    EXPECT_FALSE(WithinGroundAssistRange(3000, 2194));  // 3000 + 1097

    motion_.x = 10000.0f;
    motion_.y = 10000.0f;
    std::vector<std::uint8_t> payload(12, 0);
    // The player stands at 10000, 10000, so x 14096 is exactly 4096 units away with no difference
    // in y.
    PutBig32(payload, 0, 14096);
    PutBig32(payload, 4, 10000);
    PutBig32(payload, 8, 55);
    Dispatch(kGroundAssist, payload);
    EXPECT_FLOAT_EQ(Session().selection.groundTargetX, 14096.0f);
    EXPECT_FLOAT_EQ(Session().selection.groundTargetZ, 55.0f);
    EXPECT_EQ(Session().selection.groundTargetState, 1999);

    // Emptied first, so that a state of 0 afterwards proves the message wrote nothing.
    Session().selection = PlayerSelection{};
    PutBig32(payload, 0, 14097);
    Dispatch(kGroundAssist, payload);
    EXPECT_EQ(Session().selection.groundTargetState, 0) << "one unit more is out of range";
    // Too far away whichever way it is read: as -1 it lies 10001 units off, and unsigned it is
    // farther still.
    PutBig32(payload, 0, 0xFFFFFFFFu);
    Dispatch(kGroundAssist, payload);
    EXPECT_EQ(Session().selection.groundTargetState, 0);
}

TEST_F(SocialAndValues, LineOfSightQueryIsAnsweredForKnownObjects) {
    Object(11);
    Object(12);
    Dispatch(kLineOfSight, Words({11, 12}, 4));
    std::vector<SentFrame> sent = TakeSentFrames();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 208);
    EXPECT_EQ(sent[0].parameter, 0xFFFF);
    // Both ids and the result as three big-endian words: the result byte
    // travels at offset 5.
    EXPECT_EQ(sent[0].payload, (std::vector<std::uint8_t>{0, 11, 0, 12, 0, 1, 0, 0}));
    // Object 99 does not exist, so no reply is sent. The frames of the first query were already
    // taken, so an empty list means just that.
    Dispatch(kLineOfSight, Words({11, 99}, 4));
    EXPECT_TRUE(TakeSentFrames().empty());
}

// The window takes level and health from the object itself, not from the message. Byte 4 counts
// the icons, which follow as big-endian words from byte 9, so two icons need 13 bytes.
TEST_F(SocialAndValues, SecondTargetWindowStates) {
    const int object = Object(40);
    GetGameObject(object).level = 17;
    GetGameObject(object).health = 80;
    std::vector<std::uint8_t> payload = Words({40}, 13);
    payload[2] = 2;
    payload[3] = 5;
    payload[4] = 2;
    payload[5] = 6;
    PutBig16(payload, 9, 301);
    PutBig16(payload, 11, 302);
    Dispatch(kSecondTarget, payload);
    const InterfaceSocialCalls& calls = RecordedInterfaceSocialCalls();
    EXPECT_EQ(Session().selection.secondSelection, object);
    EXPECT_EQ(GetGameObject(object).secondTarget, 1);
    EXPECT_STREQ(calls.secondLevel, "17");
    EXPECT_EQ(calls.secondValues[2], 80);
    EXPECT_EQ(calls.iconCount, 2);
    EXPECT_EQ(calls.icons[1], 302);
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastShow, 1);

    // Server id 41 belongs to no object, so the health shown becomes -1. Nine bytes are enough
    // because no icons follow.
    std::vector<std::uint8_t> unknown = Words({41}, 9);
    unknown[2] = 1;
    Dispatch(kSecondTarget, unknown);
    EXPECT_EQ(calls.secondValues[2], -1);

    // A 0 in byte 2 drops the second target: the selection and the mark on the object are cleared
    // and window 8 is hidden.
    payload[2] = 0;
    payload[4] = 0;
    Dispatch(kSecondTarget, payload);
    EXPECT_EQ(Session().selection.secondSelection, 0);
    EXPECT_EQ(GetGameObject(object).secondTarget, 0);
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastWindow, 8);
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastShow, 0);
}

TEST_F(SocialAndValues, WindowListsAndValues) {
    // Byte 0 counts the entries, which start at byte 4. Each has five bytes, the first being its
    // index, then a text with a length byte. Index 59 is the highest one accepted.
    std::vector<std::uint8_t> list3 = {2, 0, 0, 0, 7, 0, 0, 3, 4, 30};
    for (int i = 0; i < 30; ++i) list3.push_back('a');
    list3.insert(list3.end(), {59, 0, 0, 5, 6, 2, 'h', 'i'});
    list3[0] = 2;
    Dispatch(kWindowList3, list3);
    const InterfaceHousingCalls& housing = RecordedInterfaceHousingCalls();
    EXPECT_EQ(housing.permissionClears, 1);
    EXPECT_EQ(housing.permissionEntries, 2);
    // Changes the index of the first entry only. The second is still valid, yet nothing is added,
    // so one bad index rejects the whole list.
    list3[4] = 60;
    Dispatch(kWindowList3, list3);
    EXPECT_EQ(housing.permissionEntries, 2) << "an entry index of 60 refuses the message";

    // A four-byte head and one entry of 16 bytes. The entry starts with its index, 9, followed by
    // a value sent low byte first.
    std::vector<std::uint8_t> list5(4 + 16, 0);
    list5[0] = 1;
    list5[4] = 9;
    list5[5] = 0x34;
    list5[6] = 0x12;
    Dispatch(kWindowList5, list5);
    EXPECT_EQ(store_.Cell(kWindowList32Key, 9, 0).value, 0x1234) << "the entry at its index";
    EXPECT_EQ(housing.permissionEntries, 2) << "kind 32 is not the friends list";

    // The value in byte 4 ends up as number 2 of the window. Text lines follow, each with a length
    // byte, until a length of 0.
    Dispatch(kWindowText19, {1, 2, 0, 0, 3, 2, 'o', 'k', 0});
    EXPECT_EQ(store_.Number(kValueWindowValueKey, 2), 3);
    EXPECT_EQ(store_.Text(kValueWindowLinesKey), "ok");
    Dispatch(kWindowText19, {1, 2, 0, 0, 4, 2, 'n', 'o', 0});
    EXPECT_EQ(store_.Text(kValueWindowLinesKey), "no") << "a new text replaces the lines";
    // With no text at all the value is still updated, but the old lines remain.
    Dispatch(kWindowText19, {1, 2, 0, 0, 4, 0});
    EXPECT_EQ(store_.Number(kValueWindowValueKey, 2), 4);
    EXPECT_EQ(store_.Text(kValueWindowLinesKey), "no") << "a first length of 0 keeps the lines";

    // The first value is a big-endian word and the others are single bytes, so byte 3 becomes
    // number 2.
    Dispatch(kInterfaceValues24, {0x01, 0x02, 3, 4});
    EXPECT_EQ(store_.Number(kInterfaceValues24Key, 0), 0x0102);
    EXPECT_EQ(store_.Number(kInterfaceValues24Key, 2), 4);
    Dispatch(kInterfaceValues189, Words({7, 8}, 4));
    EXPECT_EQ(store_.Number(kInterfaceValues189Key, 1), 8);
    Dispatch(kSelectionFlag, {0, 0, 1});
    EXPECT_TRUE(SelectionListEnabled());
    // Byte 2 is not a plain truth value: 1 switches the list on, while 2 switches it off.
    Dispatch(kSelectionFlag, {0, 0, 2});
    EXPECT_FALSE(SelectionListEnabled());
}

TEST_F(SocialAndValues, SpeedValuesSetThePercentagesAndTheSwimBonusOnlyAfterAStartUnderWater) {
    // UnderwaterStart is a global that the fixture does not reset, so the test sets it before each
    // part and returns it to 0 at the end.
    UnderwaterStart = 0;
    Dispatch(kSpeedValues, {0, 150, 1, 40});
    EXPECT_EQ(motion_.speedPercent, 150);
    EXPECT_EQ(motion_.swimSpeedPercent, 0);
    EXPECT_EQ(motion_.speedFlag, 1);
    UnderwaterStart = 1;
    // The swim bonus in byte 3 was ignored above and now applies. The flag byte 2 is stored as 0,
    // not as sent.
    Dispatch(kSpeedValues, {0, 0, 2, 40});
    EXPECT_EQ(motion_.speedPercent, 0);
    EXPECT_EQ(motion_.swimSpeedPercent, 40);
    EXPECT_EQ(motion_.speedFlag, 0);
    Dispatch(kSpeedValues, {0, 90, 1});
    EXPECT_EQ(motion_.speedPercent, 0) << "a payload without byte 3 is refused";
    UnderwaterStart = 0;
}

TEST_F(SocialAndValues, ObjectValuesGoToThePlayerOrTheObject) {
    SetPlayerStat(kOwnServerIdStat, 77);
    // After the server id come two big-endian words and two single bytes, stored as numbers 0 to
    // 3. The player gets 1, 2, 3 and 4.
    Dispatch(kObjectValues, {0, 77, 0, 1, 0, 2, 3, 4});
    EXPECT_EQ(store_.Number(kPlayerValueKey, 3), 4);
    const int object = Object(78);
    Dispatch(kObjectValues, {0, 78, 0, 5, 0, 6, 7, 8});
    // The store keeps the local object id, not the server id 78.
    EXPECT_EQ(store_.Number(kObjectValuesObjectKey), object);
    EXPECT_EQ(store_.Number(kObjectValueKey, 0), 5);
    EXPECT_EQ(store_.Number(kPlayerValueKey, 0), 1) << "another object's values leave the player's";
}

TEST_F(SocialAndValues, RealmMapMarkersAndStates) {
    // Realm map numbers are 32 bits wide and sent low byte first, unlike the big-endian words
    // elsewhere in these tests. The removal below therefore reads 9, 1 as 0x109.
    Dispatch(kRealmMapMarkerAdd, {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0});
    EXPECT_EQ(RecordedInterfaceSocialCalls().lastMarker[4], 5);
    Dispatch(kRealmMapMarkerRemove, {9, 1, 0, 0});
    EXPECT_EQ(RecordedInterfaceSocialCalls().removedMarker, 0x109);
    // 29 is the last valid entry. The message after it uses 30 and must leave the recorded table
    // as this one set it.
    Dispatch(kRealmMapStateB, {29, 0, 0, 0, 6, 0, 0, 0});
    EXPECT_EQ(RecordedInterfaceSocialCalls().stateTable, 1);
    EXPECT_EQ(RecordedInterfaceSocialCalls().stateEntry, 29);
    Dispatch(kRealmMapStateA, {30, 0, 0, 0, 6, 0, 0, 0});
    EXPECT_EQ(RecordedInterfaceSocialCalls().stateTable, 1) << "entry 30 is past the table";
}

}  // namespace
