/*
 * Builds the byte payloads that the object tests pass to Dispatch, and puts shared client state
 * back to a known start around each test. Every builder makes a zero-filled fixed part, writes
 * big-endian fields at set offsets and then appends the variable-length parts in message order. An
 * offset that is not written therefore goes out as zero.
 */
#include "tests/client/objects/object_payloads.h"

#include "client/state/client_state.h"
#include "game/state/settings/client_options.h"
#include "game/state/records/game_records.h"
#include "game/world/zones/zone_proxies.h"

namespace {

// The length takes one byte and no terminator follows, so text must stay under 256 bytes. An empty
// string becomes a single 0 byte.
void PutText(std::vector<std::uint8_t>& bytes, const std::string& text) {
    bytes.push_back(static_cast<std::uint8_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

void ResetStandIns() {
    ClearGameRecords();
    SetHideGravesOption(false);
    for (const int region : {12, 750}) {
        WldSetProxyRegion(region, 0);
    }
    Client().choice.currentRegion = 0;
}

}  // namespace

void ObjectMessageTest::SetUp() {
    ProtocolTest::SetUp();
    ResetStandIns();
}

void ObjectMessageTest::TearDown() {
    ResetStandIns();
    ProtocolTest::TearDown();
}

std::vector<std::uint8_t> PlayerCreatePayload(const PlayerCreateFields& fields) {
    std::vector<std::uint8_t> payload(26);
    PutBig16(payload, 0, fields.session);
    PutBig16(payload, 2, fields.serverId);
    PutBig16(payload, 4, fields.model);
    PutBig16(payload, 8, fields.zone);
    PutBig16(payload, 10, fields.x);
    PutBig16(payload, 12, fields.y);
    for (int i = 0; i < 8; ++i) {
        payload[static_cast<std::size_t>(16 + i)] = fields.appearance[i];
    }
    payload[24] = fields.flags;
    for (const std::string& name : fields.names) {
        PutText(payload, name);
    }
    payload.insert(payload.end(), fields.horse.begin(), fields.horse.end());
    return payload;
}

std::vector<std::uint8_t> CreaturePayload(unsigned serverId, unsigned monster, const std::string& name,
                                          std::uint8_t scale, std::uint8_t flags24) {
    std::vector<std::uint8_t> payload(28);
    PutBig16(payload, 0, serverId);
    // Tests work out distances and steps from this fixed start of 1000, 2000, so changing it
    // shifts their expected values.
    PutBig32(payload, 8, 1000);
    PutBig32(payload, 12, 2000);
    PutBig16(payload, 18, monster);
    payload[20] = scale;
    payload[24] = flags24;
    PutText(payload, name);
    PutText(payload, "");
    return payload;
}

std::vector<std::uint8_t> GroundObjectPayload(int code, unsigned serverId, unsigned model, unsigned row,
                                              const std::string& name, std::uint8_t flags19, std::uint32_t door) {
    // Code 18 has a fixed part four bytes longer, which moves the name from offset 24 to 28.
    std::vector<std::uint8_t> payload(code == 18 ? 28 : 24);
    PutBig16(payload, 0, serverId);
    PutBig16(payload, 2, model);
    PutBig32(payload, 8, 3000);
    PutBig32(payload, 12, 4000);
    PutBig16(payload, 16, row);
    payload[19] = flags19;
    PutText(payload, name);
    payload.push_back(door != 0 ? 1 : 0);
    if (door != 0) {
        // PutBig32 writes into existing bytes, so the room is made first and the id fills the last
        // four.
        payload.resize(payload.size() + 4);
        PutBig32(payload, payload.size() - 4, door);
    }
    return payload;
}
