/*
 * Takes the full position report apart bit by bit: the motion word, the heading word, the
 * selection flags and the health byte. Tests set the session, the motion or the game object, send
 * one report and mask out the bits they care about. Sending also changes state, since the moved
 * flag and some movement keys are used up by a report, so these are set again before each send.
 * One test goes further back and lets the control step turn input into that state.
 */
#include <algorithm>
#include <vector>

#include "client/handlers/stealth_state.h"
#include "client/messages/position_messages.h"
#include "client/session/player_actions.h"
#include "game/play/input/input_records.h"
#include "game/play/player/player_control.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/zones/zone_set.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/client/support/sent_frames.h"
#include "tests/support/whole_world_zone.h"

namespace {

constexpr int kOwnObject = 5;

class PositionReportBits : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        Session().records.motion = &motion_;
        state_.ownObjectId = kOwnObject;
    }
    void TearDown() override {
        // The session outlives the fixture, so its pointer has to be cleared before motion_ is
        // destroyed.
        Session().records.motion = nullptr;
        ProtocolTest::TearDown();
    }
    // The payload of one full report.
    std::vector<std::uint8_t> Report(int tick) {
        SendPlayerPosition(&state_, tick, 0);
        const auto frames = TakeSentFrames();
        EXPECT_EQ(frames.size(), 1u);
        // A wrong frame has already failed the test; 18 zero bytes let the caller go on indexing
        // the payload without reading outside it.
        if (frames.size() != 1u || frames[0].payload.size() != 18u) {
            return std::vector<std::uint8_t>(18);
        }
        EXPECT_EQ(frames[0].code, 169);
        EXPECT_EQ(frames[0].parameter, 0xFFFF);
        return frames[0].payload;
    }
    // The sorted codes of a round of eight scheduled reports.
    std::vector<int> Round() {
        std::vector<int> codes;
        for (int i = 0; i < 8; ++i) {
            SendPlayerPositionTick(&state_);
            for (const SentFrame& frame : TakeSentFrames()) {
                codes.push_back(frame.code);
            }
        }
        // A round may begin at any tick, so the codes are sorted to make the comparison
        // independent of the starting point.
        std::sort(codes.begin(), codes.end());
        return codes;
    }
    PlayerMotion motion_;
};

// Joins two payload bytes, high byte first, so the bytes 0x01 and 0x23 give 0x0123.
unsigned Word(const std::vector<std::uint8_t>& p, int offset) {
    return static_cast<unsigned>(p[static_cast<std::size_t>(offset)] << 8 | p[static_cast<std::size_t>(offset) + 1]);
}

TEST_F(PositionReportBits, MovementKeysInTheMotionWord) {
    struct Keys {
        std::uint32_t keys;
        unsigned bits;
    };
    // A key in the low four bits sets 0x2000, key 0x10 sets 0x4000 and key 0x20 sets 0x8000. With
    // both of the latter held, 0x10 wins, so 0x30 gives 0x4000 alone, and 0x2F gives 0x2000 |
    // 0x8000 = 0xA000.
    const std::vector<Keys> cases = {
        {0x00, 0}, {0x01, 0x2000}, {0x08, 0x2000}, {0x10, 0x4000}, {0x20, 0x8000}, {0x30, 0x4000},
        {0x2F, 0xA000}, {0x40, 0},
    };
    for (const Keys& c : cases) {
        SCOPED_TRACE(c.keys);
        Session().selection.movementKeys = c.keys;
        EXPECT_EQ(Word(Report(0), 2) & 0xE000, c.bits);
        // The report uses up the keys above the low four bits: 0x2F is left as 0x0F, and 0x10 as
        // 0.
        EXPECT_EQ(Session().selection.movementKeys, c.keys & 0x0F);
    }
}

// One frame's input, made up with no key or mouse state behind it, through
// the control step into the next report: held movement keys and slides set
// the motion word's key bits, a mouse-look heading the heading word.
TEST_F(PositionReportBits, AFramesInputReachesTheReport) {
    constexpr int kStartHeading = 100;
    constexpr int kNoCell = -1;
    constexpr int kNoLook = -1;
    struct Case {
        const char* what;
        int heldCell;
        int lookHeading;
        unsigned keyBits;
        unsigned heading;
    };
    // A slide counts as movement too, so it sets 0x2000 next to its own side bit.
    const Case cases[] = {
        {"nothing held", kNoCell, kNoLook, 0, kStartHeading},
        {"forward", kCellForward, kNoLook, 0x2000, kStartHeading},
        {"slide left", kCellSlideLeft, kNoLook, 0x2000 | 0x4000, kStartHeading},
        {"slide right", kCellSlideRight, kNoLook, 0x2000 | 0x8000, kStartHeading},
        {"mouse-look turn", kNoCell, 1024, 0, 1024},
    };
    PlaceWholeWorldZone();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Motion and control state start fresh for each case; otherwise a key held in the case
        // before could still count.
        motion_ = PlayerMotion{};
        motion_.heading = kStartHeading;
        Session().controlStep = ControlStepState{};
        CommandInput input;
        input.frameDuration = 160;
        input[kCellLookHeading] = c.lookHeading;
        input[kCellLookPitch] = -1;
        // A held key is given as the time it was down, here the whole frame of 160.
        if (c.heldCell != kNoCell) input[c.heldCell] = input.frameDuration;
        RunPlayerControlStep(state_, input);
        const auto report = Report(0);
        EXPECT_EQ(Word(report, 2) & 0xE000, c.keyBits);
        // The heading takes the low 12 bits; the mask drops the bits above it, which hold the
        // water flag and the tick.
        EXPECT_EQ(Word(report, 12) & 0xFFF, c.heading);
    }
    Session().controlStep = ControlStepState{};
    ResetZoneWorld(0);
}

TEST_F(PositionReportBits, FirstSpeedFieldWithTheMovedFlag) {
    struct Speed {
        float speed1;
        float speed2;
        int moved;
        unsigned bits;
    };
    // A speed of exactly 32 counts as none, while 32.5 gives 32. The magnitude has nine bits, so
    // 512.5 wraps to 0 and 544 to 544 - 512 = 32. When the field comes out as 0, the moved flag or
    // a second speed turns it into 1, so that movement still shows.
    const std::vector<Speed> cases = {
        {32.0f, 0.0f, 0, 0},     {32.0f, 0.0f, 1, 1},          {-32.0f, 1.0f, 0, 1},     {32.5f, 0.0f, 0, 32},
        {40.7f, 0.0f, 0, 40},    {-40.7f, 0.0f, 0, 40 | 0x200}, {512.5f, 0.0f, 1, 1},    {512.5f, 0.0f, 0, 0},
        {544.0f, 0.0f, 0, 32},
    };
    for (const Speed& c : cases) {
        SCOPED_TRACE(c.speed1);
        motion_.speed1 = c.speed1;
        motion_.speed2 = c.speed2;
        Session().selection.moved = c.moved;
        EXPECT_EQ(Word(Report(0), 2) & 0x3FF, c.bits);
        // The moved flag lasts for one report, which clears it.
        EXPECT_EQ(Session().selection.moved, 0);
    }
}

TEST_F(PositionReportBits, WaterHeadingAndHealthByte) {
    motion_.heading = 0x123;
    motion_.underWater = 1;
    GetGameObject(kOwnObject).health = 50;
    Session().selection.stateFlags = 1;
    auto p = Report(3);
    // Being under water adds bit 12, the 4096, between the heading and the tick in the top three
    // bits.
    EXPECT_EQ(Word(p, 12), 0x123u + 4096 + 3 * 8192);
    // The health shares its byte with a state flag, which takes the top bit.
    EXPECT_EQ(p[17], 50 | 0x80);
    motion_.underWater = 0;
    Session().selection.stateFlags = 0;
    p = Report(3);
    EXPECT_EQ(Word(p, 12), 0x123u + 3 * 8192);
    EXPECT_EQ(p[17], 50);
}

TEST_F(PositionReportBits, FlagByteCarriesTheSelections) {
    struct Flags {
        int second;
        int target;
        int third;
        float groundX;
        int secondStateFlag;
        unsigned flagByte;
    };
    // Bit 0x20 stands for a visible target and 0x10 for a visible second selection. With no second
    // selection the target sets 0x10 as well, hence 0x30, but an unseen one such as object 9
    // leaves 0x20 alone. A ground target 5000 away is out of range and sets nothing.
    const std::vector<Flags> cases = {
        {0, kOwnObject, 0, 0.0f, 0, 0x30},
        {9, kOwnObject, 0, 0.0f, 0, 0x20},
        {kOwnObject, 0, kOwnObject, 10.0f, 1, 0x80 | 0x10 | 0x08 | 0x04},
        {0, 0, 0, 5000.0f, 0, 0x00},
    };
    for (const Flags& c : cases) {
        Session().selection.currentTarget = c.target;
        Session().selection.secondSelection = c.second;
        Session().selection.thirdSelection = c.third;
        Session().selection.groundTargetX = c.groundX;
        Session().selection.secondStateFlag = c.secondStateFlag;
        EXPECT_EQ(Report(0)[16], c.flagByte);
    }
}

TEST_F(PositionReportBits, StoppingClearsTheDirectionKeysAndSpeeds) {
    Session().selection.movementKeys = 0x3F;
    motion_.speed1 = 100.0f;
    motion_.speed2 = 50.0f;
    StopPlayerMotion();
    const auto frames = TakeSentFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].code, 169);
    // The mask leaves out the movement mode bits. No 0x2000 means that the direction keys were
    // cleared before the report was packed; the two side keys were still set, and together they
    // give 0x4000.
    EXPECT_EQ(Word(frames[0].payload, 2) & 0xE3FF, 0x4000u);
    EXPECT_EQ(motion_.speed1, 0.0f);
    EXPECT_EQ(motion_.speed2, 0.0f);
    EXPECT_EQ(Session().selection.movementKeys, 0u);
}

TEST_F(PositionReportBits, StealthAndForcedUpdatesWhileStandingStill) {
    // The first call reports the position it then compares with.
    SendPlayerPositionTick(&state_);
    // Drops the frame of that first call, so the round below counts its own frames alone.
    TakeSentFrames();
    EXPECT_EQ(Round(), (std::vector<int>{169, 186}));
    StealthFlag = 1;
    // Stealth adds two full reports to the round and keeps the short one.
    EXPECT_EQ(Round(), (std::vector<int>{169, 169, 169, 186}));
    StealthFlag = 0;
    Session().selection.forcedFullUpdate = 1;
    // The forced update stays in effect for the whole round. The parentheses matter: they make
    // eight entries of 169, where braces would make a list of the two numbers.
    EXPECT_EQ(Round(), std::vector<int>(8, 169));
}

}  // namespace
