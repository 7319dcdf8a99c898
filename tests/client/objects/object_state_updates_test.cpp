/*
 * Sends state and movement messages for objects that already exist and checks the fields they
 * change in the object table. SetUp creates one player figure for session 12. Codes 169 and 186
 * address it by session, while code 161 addresses creatures and ground objects by server id. Most
 * payload fields start at zero, and a test overwrites only the offsets it is about before
 * dispatching.
 */
#include <gtest/gtest.h>

#include "client/state/object_lookups.h"
#include "client/state/session_table.h"
#include "game/state/table/game_object_table.h"
#include "game/state/records/game_records.h"
#include "tests/client/objects/object_payloads.h"
#include "tests/client/support/sent_frames.h"

namespace {

constexpr unsigned kSession = 12;

class ObjectStateUpdates : public ObjectMessageTest {
protected:
    void SetUp() override {
        ObjectMessageTest::SetUp();
        PlayerCreateFields fields;
        fields.session = kSession;
        fields.serverId = 400;
        Dispatch(75, PlayerCreatePayload(fields));
        figure_ = FindPlayerObjectBySession(kSession);
        ASSERT_GT(figure_, 0);
    }

    // The motion word carries movement flags in its top three bits and a state code from bit 10
    // up, which is why callers pass values such as 0x2000 or 5u << 10. Health, at offset 17, is 0
    // unless a test sets it.
    static std::vector<std::uint8_t> FullState(unsigned motion) {
        std::vector<std::uint8_t> payload(18);
        PutBig16(payload, 0, kSession);
        PutBig16(payload, 2, motion);
        return payload;
    }

    // Here the state code has a byte of its own at offset 9, not shifted as in the full form.
    // Action 6 gives posture 24, just as 6u << 10 does there.
    static std::vector<std::uint8_t> ShortState(unsigned heading, unsigned action) {
        std::vector<std::uint8_t> payload(10);
        PutBig16(payload, 0, kSession);
        PutBig16(payload, 2, heading);
        payload[9] = static_cast<std::uint8_t>(action);
        return payload;
    }

    // Callers patch in the rest: heading at offset 2, destination at 6 and 10, the engaged target
    // at 18 and health at 20.
    static std::vector<std::uint8_t> Movement(unsigned serverId, unsigned speed, unsigned x, unsigned y) {
        std::vector<std::uint8_t> payload(24);
        PutBig16(payload, 0, speed);
        PutBig16(payload, 4, x);
        PutBig16(payload, 8, y);
        PutBig16(payload, 16, serverId);
        return payload;
    }

    int figure_ = 0;
};

TEST_F(ObjectStateUpdates, MovementFlagsTakeSixteenOverThirtyTwo) {
    struct Case {
        unsigned bits;
        int flags;
    };
    // Each bit adds its own value, except that 32 is dropped when 16 is present. So 0xE000 holds
    // all three bits and gives 1 + 16 = 17, while 0xA000 lacks 0x4000 and gives 1 + 32 = 33.
    const Case cases[] = {{0x2000, 1}, {0x4000, 16}, {0x8000, 32}, {0xC000, 16}, {0xE000, 17}, {0xA000, 33}};
    for (const Case& c : cases) {
        Dispatch(169, FullState(c.bits));
        EXPECT_EQ(GetGameObject(figure_).strafeBits, c.flags) << std::hex << c.bits;
    }
}

TEST_F(ObjectStateUpdates, TheMountCodeLinksTheMountAndClearsHeadingAndVerticalSpeed) {
    Dispatch(218, CreaturePayload(600, 1, "Horse"));
    const int horse = FindObjectByServerId(600);
    GetGameObject(horse).figureId = 9;
    std::vector<std::uint8_t> payload = FullState(6u << 10);
    PutBig16(payload, 12, 600);
    PutBig16(payload, 14, 0x0FFF);
    // A heading other than zero beforehand, so that the 0 expected afterwards proves it was
    // cleared.
    GetGameObject(figure_).heading = 1234;
    Dispatch(169, payload);
    const GameObject& rider = GetGameObject(figure_);
    EXPECT_EQ(rider.posture, 24);
    EXPECT_EQ(rider.mountId, horse);
    EXPECT_EQ(GetGameObject(horse).riderId, figure_);
    EXPECT_EQ(rider.heading, 0);
    EXPECT_FLOAT_EQ(rider.verticalSpeed, 0.0f);

    // No object has id 601, so the rider ends up with mount -1 instead of keeping the horse, and
    // the last frame sent has code 190.
    PutBig16(payload, 12, 601);
    PutBig16(payload, 14, 0);
    Dispatch(169, payload);
    EXPECT_EQ(GetGameObject(figure_).mountId, -1);
    const auto frames = TakeSentFrames();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back().code, 190);
}

TEST_F(ObjectStateUpdates, ADeadFigureStaysOnlyWhileReportedDead) {
    // Both the figure's posture and its session row are marked dead by hand. State code 5 then
    // keeps the figure and its posture 11, in the full form as well as the short one.
    GetGameObject(figure_).posture = 11;
    Sessions().rows[FindSessionRow(kSession)].dead = 1;
    Dispatch(169, FullState(5u << 10));
    EXPECT_TRUE(IsGameObjectActive(figure_));
    EXPECT_EQ(GetGameObject(figure_).posture, 11);
    Dispatch(186, ShortState(0, 5));
    EXPECT_TRUE(IsGameObjectActive(figure_));

    // Any code other than 5 would end the check above; code 1 here removes the figure together
    // with its session row.
    Dispatch(169, FullState(1u << 10));
    EXPECT_FALSE(IsGameObjectActive(figure_));
    EXPECT_FALSE(IsSessionKnown(kSession));
}

TEST_F(ObjectStateUpdates, SizeHealthAndTheShortFormsHeading) {
    // The fixture's figure was created with model 0, so it takes its size from row 0. The radius
    // is a third of that: 75 / 3 = 25.
    MonsterRecordTable()[0].column[14] = 75;
    std::vector<std::uint8_t> payload = FullState(0);
    for (const int health : {0, 55, 127}) {
        payload[17] = static_cast<std::uint8_t>(health);
        Dispatch(169, payload);
        EXPECT_EQ(GetGameObject(figure_).health, health);
    }
    EXPECT_EQ(GetGameObject(figure_).size, 75);
    EXPECT_EQ(GetGameObject(figure_).radius, 25);

    // This reference stays on the figure's table slot, so the values written by Dispatch can be
    // read through it directly.
    GameObject& o = GetGameObject(figure_);
    // The old heading 100 must move to prevHeading as 2000 comes in, a new blend of 350 must
    // start, and the pending snap delay must be cancelled.
    o.heading = 100;
    o.smoothLeft = 0;
    o.snapDelay = 500;
    Dispatch(186, ShortState(2000, 6));
    EXPECT_EQ(o.prevHeading, 100);
    EXPECT_EQ(o.heading, 2000);
    EXPECT_EQ(o.smoothLeft, 350);
    EXPECT_EQ(o.smoothTotal, 350);
    EXPECT_EQ(o.snapDelay, 0);
    EXPECT_EQ(o.posture, 24);
}

TEST_F(ObjectStateUpdates, CreatureStepsBlendJumpOrWaitForADestination) {
    Dispatch(218, CreaturePayload(610, 1, "Wolf"));
    const int wolf = FindObjectByServerId(610);
    struct Case {
        unsigned speed;
        unsigned x;
        bool destination;
        unsigned engaged;
        float expectedX;
        int blend;
    };
    // The wolf starts at x 1000; each case moves it on from the previous one.
    const Case cases[] = {
        {50, 1200, false, 0, 1200.0f, 350},  // 200 units blend
        {50, 1401, false, 0, 1401.0f, 0},    // 201 units jump
        {50, 1450, true, 0, 1450.0f, 500},   // a destination blends longer
        {50, 1500, true, 5, 1500.0f, 350},   // unless the wolf is engaged
        {400, 1599, false, 0, 1500.0f, 0},   // closer than a quarter of the speed
        {400, 1600, false, 0, 1600.0f, 350}, // exactly a quarter
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> payload = Movement(610, c.speed, c.x, 2000);
        if (c.destination) {
            // Left at zero, these two offsets mean that no destination was sent.
            PutBig16(payload, 6, 9000);
            PutBig16(payload, 10, 9000);
        }
        PutBig16(payload, 18, c.engaged);
        Dispatch(161, payload);
        EXPECT_FLOAT_EQ(GetGameObject(wolf).x, c.expectedX) << "to " << c.x;
        EXPECT_EQ(GetGameObject(wolf).smoothLeft, c.blend) << "to " << c.x;
    }
}

TEST_F(ObjectStateUpdates, ReachingTheDestinationStopsTheCreature) {
    Dispatch(218, CreaturePayload(620, 1, "Wolf"));
    const int wolf = FindObjectByServerId(620);
    std::vector<std::uint8_t> payload = Movement(620, 50, 1000, 2000);
    // Five units from the creature's position counts as arrived, so the speed of 50 is dropped,
    // yet the target is still stored. With the target at 1500 the same message keeps its speed.
    PutBig16(payload, 6, 1005);
    PutBig16(payload, 10, 2000);
    Dispatch(161, payload);
    EXPECT_FLOAT_EQ(GetGameObject(wolf).speed, 0.0f);
    EXPECT_FLOAT_EQ(GetGameObject(wolf).targetX, 1005.0f);

    PutBig16(payload, 6, 1500);
    Dispatch(161, payload);
    EXPECT_FLOAT_EQ(GetGameObject(wolf).speed, 50.0f);
}

TEST_F(ObjectStateUpdates, StillObjectsTurnTheShorterWayRound) {
    Dispatch(217, GroundObjectPayload(217, 630, 10, 1, "Mill"));
    const int mill = FindObjectByServerId(630);
    struct Case {
        int from;
        unsigned to;
        int rate;
    };
    // From 100 to 4000 the shorter way runs down through zero, so the rate is negative; from 4000
    // to 100 it runs up through zero. Equal headings leave the rate as it was, shown by the 77 set
    // before each message.
    const Case cases[] = {{100, 200, 1024}, {200, 100, -1024}, {100, 4000, -1024}, {4000, 100, 1024}, {300, 300, 77}};
    for (const Case& c : cases) {
        GameObject& o = GetGameObject(mill);
        o.heading = static_cast<std::int16_t>(c.from);
        o.turnRate = 77;
        std::vector<std::uint8_t> payload = Movement(630, 0, 0, 0);
        PutBig16(payload, 2, c.to);
        payload[20] = 64;
        Dispatch(161, payload);
        // The message sets only the target and the rate; the current heading does not jump.
        EXPECT_EQ(o.heading, c.from);
        EXPECT_EQ(o.targetHeading, static_cast<int>(c.to));
        EXPECT_EQ(o.turnRate, c.rate) << c.from << " to " << c.to;
        EXPECT_EQ(o.health, 64);
    }
}

}  // namespace
