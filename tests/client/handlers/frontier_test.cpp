/*
 * Dispatches the frontier messages for keeps, siege stores, doors, seating and houses, and checks
 * where each one's values arrive. Window calls, door calls and house calls end in recorders that
 * the tests read back, while stores, game objects and the keep list are checked directly. The
 * fixture clears the recorders and stores it uses, but the keep list is shared and is emptied by
 * the tests that need it. Byte positions matter throughout, since several messages give their
 * values to the window in another order than they arrive.
 */
#include <cstring>
#include <string>
#include <vector>

#include "client/handlers/frontier/doors_and_seats.h"
#include "client/state/records/store_tables.h"
#include "client/state/client_state.h"
#include "client/state/records/store_tables.h"
#include "game/state/table/game_object_table.h"
#include "game/world/doors/door_states.h"
#include "game/state/records/game_records.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/ui/manager/support/detached_data_store.h"
#include "tests/ui/manager/support/recorded_calls.h"
#include "tests/ui/windows/support/recorded_window_calls.h"
#include "ui/manager/calls/unplaced_values.h"
#include "tests/client/support/standin_answers.h"
#include "ui/manager/calls/ifm_frontier.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/windows/frontier/keep_list.h"
#include "ui/windows/frontier/keep_messages.h"
#include "ui/windows/housing/house_doors.h"
#include "ui/windows/housing/house_records.h"

namespace {

constexpr int kKeepUpgrade = 97;
constexpr int kKeepStatus = 98;
constexpr int kSiegeStore = 99;
constexpr int kKeepClaim = 102;
constexpr int kDoorState = 153;
constexpr int kSeating = 200;
// Takes the same payload as 99, but sets all three checked hookpoint store flags and puts 255 in
// the header's valueB.
constexpr int kSiegeStoreForced = 229;

struct SiegeRecord {
    int price;
    int objectRow;
    std::string name;
};

// Builds a 12-byte header with three 16-bit values at 0, 2 and 4, the flag at 6 and the record
// count at 9, followed by the records. One record named Ram makes 12 + 16 + 3 = 31 bytes.
std::vector<std::uint8_t> SiegePayload(const std::vector<SiegeRecord>& records, std::uint8_t flag = 0) {
    std::vector<std::uint8_t> bytes(12, 0);
    PutBig16(bytes, 0, 11);
    PutBig16(bytes, 2, 22);
    PutBig16(bytes, 4, 33);
    bytes[6] = flag;
    bytes[9] = static_cast<std::uint8_t>(records.size());
    for (const SiegeRecord& r : records) {
        // Each record has 16 fixed bytes and then its name, whose length is in byte 15. There is
        // no terminator or padding, so a wrong length shifts all records after it.
        std::vector<std::uint8_t> record(16, 0);
        // Byte 1 arrives in the window as values[0] and the 700 at byte 7 as values[6]; the siege
        // store test checks both.
        record[1] = 5;
        PutBig16(record, 7, 700);
        PutBig32(record, 9, static_cast<std::uint32_t>(r.price));
        PutBig16(record, 13, static_cast<unsigned>(r.objectRow));
        record[15] = static_cast<std::uint8_t>(r.name.size());
        record.insert(record.end(), r.name.begin(), r.name.end());
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

class Frontier : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        Client().run.gameState = kStateWorld;
        Stores() = StoreTables{};
        RecordedInterfaceFrontierCalls() = InterfaceFrontierCalls{};
        RecordedInterfaceHighlightCalls() = InterfaceHighlightCalls{};
        LastDoorStateCall() = DoorStateCall{};
        LastHouseDoorCall() = HouseDoorCall{};
        // Row 904 is where object row 5000 lands once only its low 10 bits are kept: 5000 - 4 *
        // 1024 = 904. The 77 shows that the model came from there.
        ObjectRecordTable()[904].column[ObjectRecord::kBaseModelColumn] = 77;
    }
    void TearDown() override {
        // The object records are global, so the changed row is restored before the base fixture is
        // torn down.
        ObjectRecordTable()[904] = ObjectRecord{};
        ProtocolTest::TearDown();
    }
    // Returns the local object id. Messages name objects by serverId, while the links between
    // objects hold these local ids.
    static int Object(std::int16_t kind, unsigned serverId) {
        const int id = CreateGameObject(kind);
        MarkGameObjectInUse(id);
        GetGameObject(id).serverId = serverId;
        return id;
    }

    DetachedDataStore store_;
};

TEST_F(Frontier, KeepWindowsTakeTheirValuesInTheWindowsOrder) {
    // The name follows the seven fixed bytes without a length and runs to the end of the payload.
    // The 9 in byte 2 is not among the values compared below.
    std::vector<std::uint8_t> upgrade = {0, 0, 9, 3, 4, 5, 6};
    PutBig16(upgrade, 0, 1234);
    for (char c : std::string("Tower")) upgrade.push_back(static_cast<std::uint8_t>(c));
    Dispatch(kKeepUpgrade, upgrade);
    // A reference to the live recorder, so the later status message shows up through it as well.
    const InterfaceFrontierCalls& calls = RecordedInterfaceFrontierCalls();
    // The window gets byte 3 last: the payload's 3, 4, 5, 6 become 4, 5, 6, 3 after the keep's
    // 1234.
    const int expectedUpgrade[] = {1234, 4, 5, 6, 3};
    EXPECT_EQ(0, std::memcmp(calls.keepUpgrade, expectedUpgrade, sizeof expectedUpgrade));
    EXPECT_STREQ(calls.keepUpgradeText, "Tower");
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastWindow, 46);

    std::vector<std::uint8_t> status = {0, 0, 2, 3, 4, 5};
    PutBig16(status, 0, 4321);
    Dispatch(kKeepStatus, status);
    const int expectedStatus[] = {4321, 2, 3, 4, 5};
    EXPECT_EQ(0, std::memcmp(calls.keepStatus, expectedStatus, sizeof expectedStatus));
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastWindow, 45);

    // The second byte holds two values: 0xA3 gives 3 from its low half and 10 from its high half,
    // stored at indexes 1 and 2. The other bytes follow unchanged.
    Dispatch(kKeepClaim, {7, 0xA3, 8, 9, 10});
    const int expectedClaim[] = {7, 3, 10, 8, 9, 10};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(store_.Number(kKeepClaimValueKey, i), expectedClaim[i]) << i;
}

TEST_F(Frontier, SiegeStoreKeepsItsHeaderAndShowsItsEntries) {
    Dispatch(kSiegeStore, SiegePayload({{900, 5000, "Ram"}, {0, 1, "Catapult"}}));
    const InterfaceFrontierCalls& calls = RecordedInterfaceFrontierCalls();
    ASSERT_EQ(calls.siegeCount, 2);
    EXPECT_EQ(calls.siegeLines[0].model, 77) << "rows past the table keep their low 10 bits";
    EXPECT_EQ(calls.siegeLines[0].price, 900);
    EXPECT_EQ(calls.siegeLines[0].values[0], 5);
    EXPECT_EQ(calls.siegeLines[0].values[6], 700);
    EXPECT_STREQ(calls.siegeLines[1].name, "Catapult");
    // The header is kept in the store tables, apart from the entries passed to the window.
    EXPECT_EQ(Stores().siegeHeader.valueA, 11);
    EXPECT_EQ(Stores().siegeHeader.valueB, 22);
    EXPECT_EQ(Stores().siegeHeader.valueC, 33);
    EXPECT_EQ(store_.Number(kHookpointStoreFlagKey, 0), 0);
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastWindow, 47);

    // The payload's own flag byte is 0 here, so the three ones come from the message code and not
    // from the payload.
    Dispatch(kSiegeStoreForced, SiegePayload({{900, 5000, "Ram"}}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(store_.Number(kHookpointStoreFlagKey, i), 1) << i;
    EXPECT_EQ(Stores().siegeHeader.valueB, 255);
}

TEST_F(Frontier, MalformedSiegeStoresAreRefusedWhole) {
    // A good store comes first, so that a partly applied bad one would show as a changed name or a
    // second window call.
    Dispatch(kSiegeStore, SiegePayload({{1, 1, "Kept"}}));
    std::vector<std::uint8_t> cut = SiegePayload({{1, 1, "Cut"}});
    // The record still announces three name bytes, but only two are left.
    cut.pop_back();
    std::vector<std::uint8_t> tooMany = SiegePayload({});
    // Announces 31 records although the payload ends after its header.
    tooMany[9] = 31;
    for (const auto& payload : {cut, tooMany}) {
        Dispatch(kSiegeStore, payload);
        EXPECT_EQ(RecordedInterfaceFrontierCalls().siegeStores, 1);
        EXPECT_STREQ(Stores().siege[0].name, "Kept");
    }
}

TEST_F(Frontier, DoorStatesGoToTheDoorTableOrTheHouse) {
    struct Case {
        std::uint32_t id;
        int speedByte;
        float speed;
    };
    // The speed byte counts hundredths, so 50 gives 0.5, with two exceptions: 0 becomes 0.01 and
    // 255 becomes 0.0.
    const Case cases[] = {{1000123, 0, 0.01f}, {1000123, 255, 0.0f}, {2000005, 50, 0.5f}};
    for (const Case& c : cases) {
        std::vector<std::uint8_t> payload(7, 0);
        PutBig32(payload, 0, c.id);
        payload[4] = 2;
        payload[5] = 3;
        payload[6] = static_cast<std::uint8_t>(c.speedByte);
        Dispatch(kDoorState, payload);
        EXPECT_EQ(LastDoorStateCall().doorId, static_cast<int>(c.id));
        EXPECT_EQ(LastDoorStateCall().state, 2);
        EXPECT_EQ(LastDoorStateCall().value, 3);
        EXPECT_FLOAT_EQ(LastDoorStateCall().speed, c.speed) << c.speedByte;
    }
    std::vector<std::uint8_t> house(7, 0);
    // This id lies between 700000000 and 799999999, so the message goes to the house doors.
    PutBig32(house, 0, 750000012);
    house[4] = 1;
    house[5] = 4;
    // The cases above have already reached the door table, so the count is saved and must stay the
    // same.
    const int doorCalls = LastDoorStateCall().calls;
    Dispatch(kDoorState, house);
    EXPECT_EQ(LastHouseDoorCall().calls, 1);
    EXPECT_EQ(LastHouseDoorCall().state, 1);
    EXPECT_EQ(LastHouseDoorCall().value, 4);
    EXPECT_EQ(LastDoorStateCall().calls, doorCalls) << "house doors do not reach the door table";
}

TEST_F(Frontier, SeatingLinksRidersToCreaturesAndSeatsThemOnVehicles) {
    const int rider = Object(kCreatureKind, 501);
    const int creature = Object(kCreatureKind, 502);
    const int passenger = Object(kCreatureKind, 503);
    const int ship = Object(kGroundObjectKind, 504);
    GetGameObject(rider).figureId = 1;
    GetGameObject(creature).figureId = 2;
    // This flag and the ground object kind set the ship apart from the creature: its passenger
    // gets vehicleId and seatIndex, not mountId.
    GetGameObject(ship).isVehicle = 1;
    GetGameObject(ship).modelHandle = 3;
    // Two 16-bit server ids, rider first, then 1 to sit down or 0 to leave, then the seat.
    auto seating = [](unsigned riderId, unsigned mountId, int flag, int seat) {
        std::vector<std::uint8_t> payload(6, 0);
        PutBig16(payload, 0, riderId);
        PutBig16(payload, 2, mountId);
        payload[4] = static_cast<std::uint8_t>(flag);
        payload[5] = static_cast<std::uint8_t>(seat);
        return payload;
    };
    Dispatch(kSeating, seating(501, 502, 1, 0));
    EXPECT_EQ(GetGameObject(rider).mountId, creature);
    EXPECT_EQ(GetGameObject(creature).riderId, rider);
    // Leaving must clear both ends of the link, or the creature would still name a rider that has
    // gone.
    Dispatch(kSeating, seating(501, 502, 0, 0));
    EXPECT_EQ(GetGameObject(rider).mountId, 0);
    EXPECT_EQ(GetGameObject(creature).riderId, 0);

    Dispatch(kSeating, seating(503, 504, 1, 2));
    EXPECT_EQ(GetGameObject(passenger).vehicleId, ship);
    EXPECT_EQ(GetGameObject(passenger).seatIndex, 2);
    Dispatch(kSeating, seating(503, 504, 0, 0));
    EXPECT_EQ(GetGameObject(passenger).vehicleId, 0);

    Dispatch(kSeating, seating(503, 999, 1, 1));
    EXPECT_EQ(GetGameObject(passenger).vehicleId, 0) << "an unknown mount changes nothing";
}

// The region is the id divided by 1000000, so 750000012 belongs to region 750. Both ends of the
// range are tested with their neighbours outside.
TEST(HouseDoorIds, OnlyRegionsSevenHundredToSevenNinetyNine) {
    EXPECT_FALSE(IsRegion700DoorId(699999999));
    EXPECT_TRUE(IsRegion700DoorId(700000000));
    EXPECT_TRUE(IsRegion700DoorId(799999999));
    EXPECT_FALSE(IsRegion700DoorId(800000000));
}

}  // namespace

TEST_F(Frontier, KeepMessagesReachTheFrontierKeepList) {
    KeepList& keeps = FrontierKeepList();
    // The list is shared between tests, and the first check relies on the keep being unknown.
    keeps.RemoveAllKeeps();
    // Code 106 updates a keep with id, realm and level, 105 announces one and 107 removes it.
    // FindKeepById answers 0 for an unknown id, so 0 is never a valid slot here.
    Dispatch(106, {0x01, 0x02, 2, 5});
    EXPECT_EQ(keeps.FindKeepById(0x0102), 0) << "an update before the announcement changes nothing";
    std::vector<std::uint8_t> announce(18, 0);
    announce[0] = 0x01;  // id 0x0102 in the order the service sends it
    announce[1] = 0x02;
    // Byte 14 carries the realm, which the later update changes from 1 to 2.
    announce[14] = 1;
    announce[15] = 4;
    Dispatch(105, announce);
    const int slot = keeps.FindKeepById(0x0102);
    ASSERT_NE(slot, 0);
    EXPECT_EQ(keeps.Entry(slot).realm, 1);
    Dispatch(106, {0x01, 0x02, 2, 5});
    EXPECT_EQ(keeps.Entry(slot).realm, 2);
    EXPECT_EQ(keeps.Entry(slot).level, 5);
    Dispatch(107, {0x01, 0x02});
    EXPECT_EQ(keeps.FindKeepById(0x0102), 0);
    EXPECT_EQ(keeps.RegisteredCount(), 0);
}

// The stand-in's demo frontier (tools/standin_service/frontier_keeps.py):
// keep and tower registered for Ruroro, then taken by Zazired.
TEST_F(Frontier, TheStandinsFrontierKeepsAndTheirCapture) {
    // Each phase prints one line of code:payload pairs. The empty middle phase prints an empty
    // line, which still counts, so the capture is phases[2].
    const std::vector<std::string> phases = RunStandinScript(R"(import frontier_keeps
for phase in (frontier_keeps.keep_states(), [], frontier_keeps.keep_capture()):
    print(" ".join("%d:%s" % (code, payload.hex()) for code, payload in phase))
)");
    ASSERT_EQ(phases.size(), 3u);
    KeepList& keeps = FrontierKeepList();
    keeps.RemoveAllKeeps();
    DispatchStandinAnswer(phases[0]);
    const int keep = keeps.FindKeepById(50);
    // 0x0132 is 256 + 50: the tower's id has the keep's number in its low byte and 1 in its high
    // byte.
    const int tower = keeps.FindKeepById(0x0132);
    ASSERT_NE(keep, 0);
    ASSERT_NE(tower, 0);
    EXPECT_EQ(keeps.Entry(keep).realm, 1);
    EXPECT_EQ(keeps.Entry(keep).level, 5);
    // Integer division turns a position into a cell of 8192 units; cell 61 covers 499712 to
    // 507903.
    EXPECT_EQ(keeps.Entry(keep).x / 8192, 61) << "in the marchfall zone, cell (61, 61)";
    EXPECT_EQ(keeps.Entry(keep).y / 8192, 61);
    // The slots found earlier are used again, so this also relies on a capture changing the
    // entries in place.
    DispatchStandinAnswer(phases[2]);
    EXPECT_EQ(keeps.Entry(keep).realm, 2);
    EXPECT_EQ(keeps.Entry(tower).realm, 2);
    keeps.RemoveAllKeeps();
}

TEST_F(Frontier, HouseMessagesReachTheHouseRecords) {
    RecordedHouseRecordCalls() = HouseRecordCalls{};
    Dispatch(8, std::vector<std::uint8_t>(18, 0));
    // The house number is the first two bytes, high byte first, hence 0x0201.
    Dispatch(10, {0x02, 0x01, 0, 0});
    EXPECT_EQ(RecordedHouseRecordCalls().message8Calls, 1);
    EXPECT_EQ(RecordedHouseRecordCalls().message10House, 0x0201);
}
