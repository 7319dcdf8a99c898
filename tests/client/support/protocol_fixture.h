#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/state/player/player_records.h"
#include "tests/support/whole_world_zone.h"

// The player records, the object table and a fresh online link for the
// protocol tests.
class ProtocolTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Dispatches a copy of the bytes sized exactly to them.
    static void Dispatch(int code, std::vector<std::uint8_t> payload);
    // Dispatches the stand-in service's messages of one answer line
    // (space-separated "code:hex" words, see standin_answers.h) in order.
    static void DispatchStandinAnswer(const std::string& kLine);
    // An object in use of the kind with the server id; its index.
    static int AddObject(std::int16_t kind, unsigned serverId);

    PlayerState state_;
    PlayerNameRecord names_;
    std::int32_t stats_[kPlayerStatCount] = {};
};


// Empties every character slot and its status.
void ClearCharacterSlots();

// Big-endian field writers for payload fixtures.
void PutBig16(std::vector<std::uint8_t>& bytes, std::size_t offset, unsigned value);
void PutBig32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value);
