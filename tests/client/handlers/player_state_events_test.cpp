/*
 * Dispatches stealth and emote messages for the player and for another figure, and checks the two
 * stealth flags, the recorded render-mode calls and the face fields of the objects. The flags are
 * globals, so the fixture clears them before and after a test. The player's own speed is read from
 * the motion record that the fixture lends to the session, while another figure's speed comes from
 * its object.
 */
#include <vector>

#include "client/handlers/stealth_state.h"
#include "client/state/client_state.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/game/figures/support/recorded_figure_calls.h"

namespace {

constexpr int kStealth = 141;
constexpr int kEmote = 249;
// Both ids fit in one byte, so the stealth payloads can write the high byte as a plain 0.
constexpr unsigned kOwnId = 80;
constexpr unsigned kOtherId = 81;

class PlayerStateEvents : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        Client().run.gameState = kStateWorld;
        stats_[kOwnServerIdStat] = kOwnId;
        // The session keeps a pointer to the fixture's member, so a test changes the player's
        // speed by writing to motion_.
        Session().records.motion = &motion_;
        StealthFlag = 0;
        SecondStealthFlag = 0;
        RecordedFigureDisplayCalls() = {};
    }
    void TearDown() override {
        StealthFlag = 0;
        SecondStealthFlag = 0;
        ProtocolTest::TearDown();
    }

    static int Object(std::int16_t kind, unsigned serverId) {
        const int id = AddObject(kind, serverId);
        GetGameObject(id).figureId = 9;
        return id;
    }

    PlayerMotion motion_;
};

TEST_F(PlayerStateEvents, StealthStatesSetFlagsRenderModesAndToggles) {
    struct Case {
        int state;
        int stealth;
        int second;
        int add;
        int mode;
        std::int16_t toggle1;
        std::int16_t toggle2;
    };
    const int own = Object(kPlayerFigureKind, kOwnId);
    state_.ownObjectId = own;
    // The states run in sequence on one figure, so each must replace what the last one left. After
    // state 1 has set both flags, state 2 clears the first, keeps the second, and ends by
    // switching render mode 2 off.
    const Case cases[] = {
        {3, 1, 0, 1, 2, 0, 1},
        {1, 1, 1, 1, 1, 1, 1},
        {2, 0, 1, 0, 2, 1, 0},
        {7, 0, 0, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        Dispatch(kStealth, {0, kOwnId, static_cast<std::uint8_t>(c.state)});
        EXPECT_EQ(StealthFlag, c.stealth) << c.state;
        EXPECT_EQ(SecondStealthFlag, c.second) << c.state;
        EXPECT_EQ(RecordedFigureDisplayCalls().lastRenderAdd, c.add) << c.state;
        EXPECT_EQ(RecordedFigureDisplayCalls().lastRenderMode, c.mode) << c.state;
        EXPECT_EQ(GetGameObject(own).partToggle1, c.toggle1) << c.state;
        EXPECT_EQ(GetGameObject(own).partToggle2, c.toggle2) << c.state;
    }
    // A figure in render mode 3 only leaves it.
    GetGameObject(own).displayState = 2;
    Dispatch(kStealth, {0, kOwnId, 3});
    // State 3 gave a flag of 1 in the table above. Here the flag ends at 0 and the last render
    // call switches mode 3 off.
    EXPECT_EQ(StealthFlag, 0);
    EXPECT_EQ(RecordedFigureDisplayCalls().lastRenderMode, 3);
    EXPECT_EQ(RecordedFigureDisplayCalls().lastRenderAdd, 0);
}

TEST_F(PlayerStateEvents, StealthWithoutAnObjectOnlySetsFlagsAndOthersAreIgnored) {
    // No object exists here, so only the flags can change. States 3 and 1 leave both at 1, which
    // gives the later messages something to clear by mistake.
    Dispatch(kStealth, {0, kOwnId, 3});
    Dispatch(kStealth, {0, kOwnId, 1});
    EXPECT_EQ(StealthFlag, 1);
    EXPECT_EQ(SecondStealthFlag, 1);
    Dispatch(kStealth, {0, kOwnId, 2});  // no object: nothing clears them
    Dispatch(kStealth, {0, kOtherId, 0});
    Dispatch(kStealth, {0, kOwnId});  // short
    EXPECT_EQ(StealthFlag, 1);
    EXPECT_EQ(SecondStealthFlag, 1);
    EXPECT_EQ(RecordedFigureDisplayCalls().renderModeCalls, 0);
}

TEST_F(PlayerStateEvents, EmotesChangeTheFaceOnlyOfObjectsStandingStill) {
    struct Case {
        const char* name;
        unsigned serverId;
        float ownSpeed;
        float otherSpeed;
        std::uint8_t riding;
        int emote;
        std::int16_t eyes;
    };
    const int own = Object(kPlayerFigureKind, kOwnId);
    state_.ownObjectId = own;
    const int other = Object(kPlayerFigureKind, kOtherId);
    // Emote 47 sets the face to 0 and 48 sets it to 8; an expected 5 means unchanged. Speed counts
    // by its size in both directions: 31 still passes as standing, while -32 does not. Riding
    // blocks the change even at speed 0, and emote 12 has no face.
    const Case cases[] = {
        {"own, standing", kOwnId, 0.0f, 0.0f, 0, 47, 0},
        {"own, running", kOwnId, 40.0f, 0.0f, 0, 48, 5},
        {"own, backing", kOwnId, -32.0f, 0.0f, 0, 48, 5},
        {"own, creeping", kOwnId, 31.0f, 0.0f, 0, 48, 8},
        {"other, walking", kOtherId, 0.0f, 35.0f, 0, 48, 5},
        {"other, riding", kOtherId, 0.0f, 0.0f, 1, 48, 5},
        {"other, standing", kOtherId, 0.0f, 0.0f, 0, 47, 0},
        {"other, another emote", kOtherId, 0.0f, 0.0f, 0, 12, 5},
    };
    for (const Case& c : cases) {
        const int object = c.serverId == kOwnId ? own : other;
        // The face is reset to 5 and the timer to 0 for each case, so a change left by the case
        // before cannot pass as a new one.
        GetGameObject(object).appearanceF = 5;
        GetGameObject(object).effectEndTimer = 0;
        motion_.speed1 = c.ownSpeed;
        GetGameObject(other).speed = c.otherSpeed;
        GetGameObject(other).ridingHorse = c.riding;
        Dispatch(kEmote, {static_cast<std::uint8_t>(c.serverId >> 8), static_cast<std::uint8_t>(c.serverId),
                          static_cast<std::uint8_t>(c.emote)});
        EXPECT_EQ(GetGameObject(object).appearanceF, c.eyes) << c.name;
        // The timer must move together with the face: it gets 40000 when the face changes and
        // stays 0 otherwise.
        EXPECT_EQ(GetGameObject(object).effectEndTimer, c.eyes == 5 ? 0 : 40000) << c.name;
    }
}

}  // namespace
