#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/client/support/protocol_fixture.h"

// The protocol fixture with empty game-data rows, options and stand-in
// records, for the object message tests.
class ObjectMessageTest : public ProtocolTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Code 75 as sent: the names are name, guild, last name, prefix, extra line.
struct PlayerCreateFields {
    unsigned session = 12;
    unsigned serverId = 400;
    unsigned model = 0;
    unsigned zone = 0;
    unsigned x = 0;
    unsigned y = 0;
    std::uint8_t appearance[8] = {};  // offsets 16-23
    std::uint8_t flags = 0;           // offset 24
    std::string names[5] = {"Ann", "", "", "", ""};
    std::vector<std::uint8_t> horse = {0};  // kind, then its four bytes
};
std::vector<std::uint8_t> PlayerCreatePayload(const PlayerCreateFields& fields);

// Code 218 as sent.
std::vector<std::uint8_t> CreaturePayload(unsigned serverId, unsigned monster, const std::string& name,
                                          std::uint8_t scale = 0, std::uint8_t flags24 = 0);

// Code 217 (ground) or 18 (emblem) as sent, with an optional door id.
std::vector<std::uint8_t> GroundObjectPayload(int code, unsigned serverId, unsigned model, unsigned row,
                                              const std::string& name, std::uint8_t flags19 = 0,
                                              std::uint32_t door = 0);
