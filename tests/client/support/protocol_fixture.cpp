/*
 * Prepares the session, the object table and the link that the message handlers work on, and hands
 * those handlers raw messages. SetUp points the shared session records at the fixture's own
 * members, and TearDown clears these pointers again, because the members go away with the test and
 * the session outlives it.
 */
#include "tests/client/support/protocol_fixture.h"

#include <utility>

#include "client/dispatch/server_dispatcher.h"
#include "client/main_loop/floor_links.h"
#include "client/state/client_state.h"
#include "game/play/setup/play_start.h"
#include "game/state/table/game_object_table.h"
#include "game/world/zones/zone_set.h"
#include "tests/client/support/sent_frames.h"
#include "tests/client/support/standin_answers.h"
#include "tests/support/whole_world_zone.h"
#include "ui/pregame/screens/character_slots.h"
#include "game/state/player/player_session.h"

void ProtocolTest::SetUp() {
    ConnectClientFloors();
    Session().records.state = &state_;
    Session().records.name = &names_;
    Session().records.stats = stats_;
    InitGameObjectTable();
    ResetProtocolForTest();
    PlaceWholeWorldZone();
}

void ProtocolTest::TearDown() {
    FreeGameObjectTable();
    ResetZoneWorld(0);
    Session().records = PlayerRecords{};
    ResetProtocolForTest();
}

// The record pointer is read from the session at each call, so a test that swaps it is followed.
// For an empty payload the data pointer may be null, with a size of 0.
void ProtocolTest::Dispatch(int code, std::vector<std::uint8_t> payload) {
    DispatchServerMessage(code, payload.data(), static_cast<int>(payload.size()), Session().records.state);
}

void ProtocolTest::DispatchStandinAnswer(const std::string& kLine) {
    for (StandinMessage& kMessage : ParseStandinAnswer(kLine)) Dispatch(kMessage.code, std::move(kMessage.payload));
}

int ProtocolTest::AddObject(std::int16_t kind, unsigned serverId) {
    const int id = CreateGameObject(kind);
    MarkGameObjectInUse(id);
    GetGameObject(id).serverId = serverId;
    return id;
}

void ClearCharacterSlots() {
    for (CharacterSlotRecord& record : CharacterSlots) {
        record = CharacterSlotRecord{};
    }
    for (SlotStatus& status : Client().choice.slots) {
        status = SlotStatus{};
    }
}

// Writes over bytes that already exist: at() throws if the field does not fit, so the payload must
// have its full size first. Bits above the lowest 16 are dropped.
void PutBig16(std::vector<std::uint8_t>& bytes, std::size_t offset, unsigned value) {
    bytes.at(offset) = static_cast<std::uint8_t>(value >> 8);
    bytes.at(offset + 1) = static_cast<std::uint8_t>(value);
}

// The high half goes first, so 0x12345678 is stored as 12 34 56 78.
void PutBig32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    PutBig16(bytes, offset, value >> 16);
    PutBig16(bytes, offset + 2, value & 0xFFFF);
}
