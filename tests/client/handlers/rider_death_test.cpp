// A rider that dies falls from the mount: its figure plays unmounted again.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "client/state/client_state.h"
#include "client/state/session_table.h"
#include "engine/start/ni_engine_start.h"
#include "game/figures/animation/figure_anim_state.h"
#include "game/figures/instances/figure_table.h"
#include "game/state/table/game_object_table.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/game/figures/demo_figure_set.h"

namespace {

constexpr int kDeathMessage = 174;
constexpr unsigned kRiderServerId = 77;
// An id above 255, so the high byte matters too: 300 is sent as 1, 44.
constexpr unsigned kOtherRiderServerId = 300;

class RiderDeath : public OneDemoFigure {
protected:
    // The figure fixture is already the base class, so the protocol fixture is held as a member.
    // The using lines make its protected members reachable from here, and the empty TestBody makes
    // the type concrete so it can be created.
    struct Protocol : ProtocolTest {
        using ProtocolTest::AddObject;
        using ProtocolTest::Dispatch;
        using ProtocolTest::SetUp;
        using ProtocolTest::TearDown;
        using ProtocolTest::stats_;
        using ProtocolTest::state_;
        void TestBody() override {}
    };

    // Figures are engine objects: the engine runs while the suite does.
    static void SetUpTestSuite() {
        // The engine must run before the suite creates its figures, and they must be gone before
        // it stops, so the teardown mirrors this order.
        NiStartEngine();
        OneDemoFigure::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        OneDemoFigure::TearDownTestSuite();
        NiStopEngine();
    }

    void SetUp() override {
        OneDemoFigure::SetUp();
        // The test framework runs SetUp and TearDown only for the outer fixture, so those of the
        // member are called by hand, inside the figure fixture's own.
        protocol_.SetUp();
        Client().run.gameState = kStateWorld;
        ClearSessionTable();
    }
    void TearDown() override {
        ClearSessionTable();
        protocol_.TearDown();
        OneDemoFigure::TearDown();
    }

    // A player's object riding its horse, with a figure playing mounted.
    static int Rider(unsigned serverId, int figure) {
        const int rider = Protocol::AddObject(kPlayerFigureKind, serverId);
        // The horse takes the next server id, 78 or 301 here, so riders and horses never share
        // one.
        const int horse = Protocol::AddObject(kCreatureKind, serverId + 1);
        GameObject& o = GetGameObject(rider);
        o.horseId = static_cast<std::uint32_t>(horse);
        o.ridingHorse = 1;
        o.figureId = static_cast<std::int16_t>(figure);
        // Stands for the mounted state that the death message has to undo.
        GetFigureAnimState(figure)->bVariantB = true;
        return rider;
    }

    // The id as a big-endian word, followed by two zero bytes.
    static std::vector<std::uint8_t> Id(unsigned serverId) {
        return {static_cast<std::uint8_t>(serverId >> 8), static_cast<std::uint8_t>(serverId), 0, 0};
    }

    Protocol protocol_;
};

TEST_F(RiderDeath, TheFallenRidersFigurePlaysUnmounted) {
    // The two riders are known in different ways: the player by the own server id and object id,
    // the other by a session row. Each needs its own check.
    protocol_.stats_[kOwnServerIdStat] = kRiderServerId;
    protocol_.state_.ownObjectId = Rider(kRiderServerId, figure_);
    const int otherFigure = CreateFigure(kDemoFigureTemplate, 1.0f, false, 0, 0);
    ASSERT_NE(otherFigure, 0);
    const int other = Rider(kOtherRiderServerId, otherFigure);
    Sessions().rows[AddSessionRow(5, "Other")].playerObjectId = static_cast<std::uint16_t>(kOtherRiderServerId);

    // State 0 belongs to no figure. Comparing it before and after shows that the message did not
    // write there by mistake.
    const bool defaultVariant = GetFigureAnimState(0)->bVariantB;
    Protocol::Dispatch(kDeathMessage, Id(kRiderServerId));
    Protocol::Dispatch(kDeathMessage, Id(kOtherRiderServerId));
    EXPECT_EQ(GetGameObject(protocol_.state_.ownObjectId).ridingHorse, 0);
    EXPECT_FALSE(GetFigureAnimState(figure_)->bVariantB) << "the player";
    EXPECT_EQ(GetGameObject(other).ridingHorse, 0);
    EXPECT_FALSE(GetFigureAnimState(otherFigure)->bVariantB) << "another player";
    EXPECT_EQ(GetFigureAnimState(0)->bVariantB, defaultVariant) << "the shared state of no figure";
    // Created by this test, so it is destroyed here; figure_ is left to the base fixture.
    DestroyFigure(otherFigure);
}

}  // namespace
