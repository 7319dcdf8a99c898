/*
 * Checks how the client handles two messages: a teleport of the player or another object, and an
 * effect placed in the world. Teleport and PointEffect build the payloads, and the tests then read
 * the player's motion, the object table, the current house, the recorded house preview calls and
 * the effect root's children. Accepted moves of the player must also send a position report, while
 * refused messages must leave both state and the sent queue untouched.
 */
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "client/state/client_state.h"
#include "game/figures/effects/effect_instances.h"
#include "game/world/terrain/scene_roots.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "tests/client/support/effect_stage.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/client/support/sent_frames.h"
#include "tests/ui/windows/support/recorded_window_calls.h"
#include "ui/windows/housing/current_house.h"
#include "ui/windows/housing/house_appearance_preview.h"

namespace {

constexpr int kTeleport = 4;
constexpr int kPointEffect = 71;
constexpr unsigned kOwnId = 60;
constexpr unsigned kOtherId = 61;

class TeleportAndPointEffects : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        Client().run.gameState = kStateWorld;
        stats_[kOwnServerIdStat] = kOwnId;
        motion_.x = 1000.0f;
        motion_.y = 2000.0f;
        motion_.z = 50.0f;
        motion_.speed1 = 200.0f;
        // The session points at the fixture's own motion_, so what a teleport does to the player
        // can be read directly from that member.
        Session().records.motion = &motion_;
        own_ = Object(kPlayerFigureKind, kOwnId, 0.0f);
        state_.ownObjectId = own_;
        SetCurrentHouse(0);
        RecordedHousePreviewCalls() = {};
        effects_.LoadTemplate(kEffect);
        // Comes last so that frames sent during the setup are not taken for position reports.
        TakeSentFrames();
    }
    void TearDown() override {
        SetCurrentHouse(0);
        ProtocolTest::TearDown();
    }

    static int Object(std::int16_t kind, unsigned serverId, float z) {
        const int id = AddObject(kind, serverId);
        GetGameObject(id).z = z;
        return id;
    }

    // The tick of the one position report sent, -1 when none or several.
    static int ReportedTick() {
        const std::vector<SentFrame> frames = TakeSentFrames();
        if (frames.size() != 1 || frames[0].code != 169) return -1;
        // The tick sits in the top three bits of byte 12. Taking the frames also empties the
        // queue, so each call sees only reports sent since the previous one.
        return frames[0].payload.at(12) >> 5;
    }

    static constexpr int kEffect = 7;
    EffectStage effects_;
    PlayerMotion motion_;
    int own_ = 0;
};

// The fields are big-endian. x and y are unsigned so that the tests can send values with the top
// bit set.
std::vector<std::uint8_t> Teleport(std::uint32_t x, std::uint32_t y, unsigned id, unsigned z, unsigned heading,
                                   unsigned house) {
    std::vector<std::uint8_t> payload(16);
    PutBig32(payload, 0, x);
    PutBig32(payload, 4, y);
    PutBig16(payload, 8, id);
    PutBig16(payload, 10, z);
    PutBig16(payload, 12, heading);
    PutBig16(payload, 14, house);
    return payload;
}

TEST_F(TeleportAndPointEffects, TeleportMovesOrOnlyTurnsThePlayer) {
    // A teleport of the player to position zero only turns: x stays 1000 and the heading changes.
    // It still stops the movement and sends a report, with tick 0; the real move below sends the
    // next tick, 1.
    Dispatch(kTeleport, Teleport(0, 0, kOwnId, 0, 1024, 0));
    EXPECT_EQ(motion_.x, 1000.0f);
    EXPECT_EQ(motion_.heading, 1024);
    EXPECT_EQ(motion_.speed1, 0.0f);
    EXPECT_EQ(ReportedTick(), 0);

    Dispatch(kTeleport, Teleport(5000, 6000, kOwnId, 70, 2048, 0));
    EXPECT_EQ(motion_.x, 5000.0f);
    EXPECT_EQ(motion_.y, 6000.0f);
    EXPECT_EQ(GetGameObject(own_).x, 5000.0f);
    EXPECT_EQ(GetGameObject(own_).heading, 2048);
    EXPECT_EQ(ReportedTick(), 1);
}

TEST_F(TeleportAndPointEffects, TeleportBetweenHousesDropsTheInteriorButNotWhatThePlayerBrings) {
    // The height decides what belongs to the interior: from 20000 up an object is dropped on
    // leaving, and 19999 is just below. The horse at 20500 would go too, but stays because the
    // player's horseId names it.
    const int inside = Object(kGroundObjectKind, 70, 20000.0f);
    const int outside = Object(kGroundObjectKind, 71, 19999.0f);
    const int horse = Object(kCreatureKind, 72, 20500.0f);
    GetGameObject(own_).horseId = static_cast<std::uint32_t>(horse);

    Dispatch(kTeleport, Teleport(100, 100, kOwnId, 20100, 0, 12));  // outside into a house
    EXPECT_EQ(CurrentHouse(), 12);
    EXPECT_EQ(RecordedHousePreviewCalls().applied, 1);
    EXPECT_TRUE(IsGameObjectActive(inside));

    // A teleport within the same house must not clear the interior. Objects there go only when the
    // house number changes back to 0 below.
    Dispatch(kTeleport, Teleport(100, 100, kOwnId, 20100, 0, 12));  // the same house
    EXPECT_TRUE(IsGameObjectActive(inside));

    Dispatch(kTeleport, Teleport(100, 100, kOwnId, 100, 0, 0));  // out again
    EXPECT_EQ(CurrentHouse(), 0);
    EXPECT_EQ(RecordedHousePreviewCalls().restored, 1);
    EXPECT_FALSE(IsGameObjectActive(inside));
    EXPECT_TRUE(IsGameObjectActive(outside));
    EXPECT_TRUE(IsGameObjectActive(horse));
    EXPECT_TRUE(IsGameObjectActive(own_));
}

TEST_F(TeleportAndPointEffects, TeleportOfAnotherObjectAndMalformedTeleports) {
    const int other = Object(kCreatureKind, kOtherId, 0.0f);
    Dispatch(kTeleport, Teleport(300, 400, kOtherId, 5, 0, 0));
    EXPECT_EQ(GetGameObject(other).x, 300.0f);
    EXPECT_EQ(GetGameObject(other).y, 400.0f);
    EXPECT_EQ(GetGameObject(other).z, 5.0f);
    EXPECT_EQ(GetGameObject(other).zoneId, 1);

    // Headings run from 0 to 4095, so 4096 is the first refused one. The coordinates are valid,
    // which leaves the heading as the only reason to refuse.
    Dispatch(kTeleport, Teleport(9000, 9000, kOwnId, 0, 4096, 0));  // heading past a turn
    std::vector<std::uint8_t> shortPayload = Teleport(9000, 9000, kOwnId, 0, 0, 0);
    shortPayload.pop_back();
    Dispatch(kTeleport, shortPayload);
    EXPECT_EQ(motion_.x, 1000.0f);
    EXPECT_TRUE(TakeSentFrames().empty());
}

TEST_F(TeleportAndPointEffects, TeleportsOutsideTheWorldAreRefused) {
    const int other = Object(kCreatureKind, kOtherId, 0.0f);
    GetGameObject(other).x = 300.0f;
    const struct {
        // The world ends before 1048576 on both axes, and one bad axis is enough to refuse the
        // move. The values with the top bit set would be negative if read as signed, 0xFFFFFFFF
        // being -1.
        std::uint32_t x, y;
    } kOutside[] = {{0xFCE00000u, 9000}, {9000, 0xF0000000u}, {1048576, 0}, {0, 1048576}, {0xFFFFFFFFu, 0xFFFFFFFFu}};
    for (const auto& to : kOutside) {
        for (const unsigned id : {kOwnId, kOtherId}) {
            Dispatch(kTeleport, Teleport(to.x, to.y, id, 0, 0, 0));
        }
    }
    EXPECT_EQ(motion_.x, 1000.0f);
    EXPECT_EQ(motion_.y, 2000.0f);
    EXPECT_EQ(GetGameObject(other).x, 300.0f);
    EXPECT_TRUE(TakeSentFrames().empty());
    Dispatch(kTeleport, Teleport(1048575, 1048575, kOtherId, 0, 0, 0));
    EXPECT_EQ(GetGameObject(other).x, 1048575.0f) << "the world's last unit is inside";
}

// Unlike the teleport, this message is little-endian, and its floats travel as their raw bits. The
// same value fills the three floats at 20, 24 and 28, so a non-finite value spoils all three at
// once.
std::vector<std::uint8_t> PointEffect(unsigned mode, float x, float y, float z, std::uint32_t effect, float value) {
    std::vector<std::uint8_t> payload(32);
    const auto put = [&](std::size_t offset, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) payload[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    payload[0] = static_cast<std::uint8_t>(mode);
    payload[1] = static_cast<std::uint8_t>(mode >> 8);
    put(4, std::bit_cast<std::uint32_t>(x));
    put(8, std::bit_cast<std::uint32_t>(y));
    put(12, std::bit_cast<std::uint32_t>(z));
    put(16, effect);
    for (const std::size_t offset : {20u, 24u, 28u}) put(offset, std::bit_cast<std::uint32_t>(value));
    return payload;
}

TEST_F(TeleportAndPointEffects, PointEffectsStandAtThePlayerOrThePoint) {
    struct Case {
        unsigned mode;
        int effects;
        float x, y, z;
    };
    // The effect counts are running totals, since effects from earlier rows remain. Mode 2 adds
    // none, so its row repeats the count and position left by mode 1.
    const Case cases[] = {
        {0, 1, 1000.0f, 2000.0f, -50.0f},  // the player's point, height negated
        {1, 2, 10.0f, 20.0f, -30.0f},      // the given point
        {2, 2, 10.0f, 20.0f, -30.0f},      // no such mode: nothing new
    };
    effects_.OpenWorld();
    NiNode* root = gspGlobalEffectRoot;
    for (const Case& c : cases) {
        Dispatch(kPointEffect, PointEffect(c.mode, 10.0f, 20.0f, 30.0f, kEffect, 2.5f));
        // A wrong count ends the test here, before the last child is read as the newest effect.
        ASSERT_EQ(CountEffects(), c.effects) << c.mode;
        const NiAVObject* newest = root->GetChildAt(root->GetArrayCount() - 1);
        EXPECT_EQ(newest->m_localTranslate.x, c.x);
        EXPECT_EQ(newest->m_localTranslate.y, c.y);
        EXPECT_EQ(newest->m_localTranslate.z, c.z);
    }
    // SetUp loads a template for kEffect alone, so the next number has none.
    Dispatch(kPointEffect, PointEffect(1, 10.0f, 20.0f, 30.0f, kEffect + 1, 2.5f));
    EXPECT_EQ(CountEffects(), 2) << "an effect number without a template stands nowhere";
    std::vector<std::uint8_t> shortPayload = PointEffect(1, 1.0f, 1.0f, 1.0f, kEffect, 1.0f);
    shortPayload.pop_back();
    Dispatch(kPointEffect, shortPayload);
    // NaN in the position and infinity in the trailing values are both refused. The final count
    // covers these two and the short payload together.
    Dispatch(kPointEffect, PointEffect(1, std::numeric_limits<float>::quiet_NaN(), 1.0f, 1.0f, kEffect, 1.0f));
    Dispatch(kPointEffect, PointEffect(1, 1.0f, 1.0f, 1.0f, kEffect, std::numeric_limits<float>::infinity()));
    EXPECT_EQ(CountEffects(), 2);
}

}  // namespace
