#include <cstring>
#include <vector>

#include "client/state/client_state.h"
#include "game/play/effects/timed_effects.h"
#include "game/state/table/game_object_table.h"
#include "game/state/records/game_records.h"
#include "tests/client/support/effect_stage.h"
#include "tests/client/support/protocol_fixture.h"

namespace {

constexpr int kSpellVisual = 27;
constexpr int kCastStart = 114;
constexpr int kCastEnd = 115;
constexpr unsigned kOwnId = 40;
constexpr unsigned kCasterId = 41;
constexpr unsigned kTargetId = 42;
constexpr int kSpell = 300;

// Effect templates: 1 travel, 2 impact, 3 fizzle, 4 resist, 5 landing,
// 6 impact without travel, 7 caster glow; each plays model 100 + number
// for 1000 ms by default. The target is a ground object whose model node
// carries the effects' attach point, so effects started on it run at once;
// the caster has no figure, so only its delayed effects stay in its slots.
enum Template { kTravel = 1, kImpact, kFizzle, kResist, kLanding, kImpactOnly, kGlow };

class SpellEvents : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        Client().run.gameState = kStateWorld;
        ClearGameRecords();
        SetEffectVisibilityOption(kShowAllEffects);
        stats_[kOwnServerIdStat] = kOwnId;
        own_ = AddObject(kPlayerFigureKind, kOwnId);
        state_.ownObjectId = own_;
        caster_ = AddObject(kCreatureKind, kCasterId);
        target_ = AddObject(kGroundObjectKind, kTargetId);
        stage_.GiveModelNode(target_, "Bip01");
        for (int t = kTravel; t <= kGlow; ++t) {
            stage_.LoadTemplate(100 + t);
            SpellEffectRecord& row = SpellEffectRecordTable()[static_cast<std::size_t>(t)];
            row.column[3] = 100 + t;
            row.column[5] = 1000;
            row.column[6] = 100;
            std::strcpy(row.text, "Bip01");
        }
        SpellEffectRecordTable()[kTravel].column[11] = 1;  // the caster faces the target
    }
    void TearDown() override {
        SetEffectVisibilityOption(kShowAllEffects);
        ClearGameRecords();
        ProtocolTest::TearDown();
    }

    // A spell whose columns the case sets; the rest stays 0.
    static SpellRecord& Spell() { return SpellRecordTable()[kSpell]; }

    EffectStage stage_;
    int own_ = 0;
    int caster_ = 0;
    int target_ = 0;
};

std::vector<std::uint8_t> Visual(unsigned caster, int spell, unsigned target, unsigned tenths, int fizzle, int result) {
    std::vector<std::uint8_t> payload(10);
    PutBig16(payload, 0, caster);
    PutBig16(payload, 2, static_cast<unsigned>(spell));
    PutBig16(payload, 4, target);
    PutBig16(payload, 6, tenths);
    payload[8] = static_cast<std::uint8_t>(fizzle);
    payload[9] = static_cast<std::uint8_t>(result);
    return payload;
}

TEST_F(SpellEvents, TravelImpactAndFizzleEffectsFollowTheResultAndDuration) {
    struct Case {
        const char* name;
        bool travel;
        unsigned tenths;
        int fizzle;
        int result;
        std::vector<TimedEffectView> expected;  // on the target: model, length, delay, running
    };
    const std::vector<Case> cases = {
        {"travel over the duration less the delay", true, 30, 0, 0,
         {{101, 2700, 300, false}, {105, 1000, 3000, false}}},
        {"short duration raised to 500 ms", true, 2, 0, 0, {{101, 500, 300, false}, {105, 1000, 800, false}}},
        {"duration 0 takes the template's length", true, 0, 0, 0,
         {{101, 1000, 300, false}, {105, 1000, 1300, false}}},
        {"duration less the delay floored at 500", true, 6, 0, 0, {{101, 500, 300, false}, {105, 1000, 800, false}}},
        {"resisted with a resist effect", true, 30, 0, 2, {{101, 2700, 300, false}, {104, 1000, 3000, false}}},
        {"result 1 lands the impact", true, 30, 0, 1, {{101, 2700, 300, false}, {102, 1000, 3000, false}}},
        {"special hit counts as a hit", true, 30, 0, 4, {{101, 2700, 300, false}, {105, 1000, 3000, false}}},
        {"fizzle shows only the fizzle effect", true, 30, 1, 0, {{103, 1000, 0, true}}},
        {"impact without travel", false, 30, 0, 0, {{106, 3000, 0, true}, {105, 1000, 2000, false}}},
        {"resisted impact without travel skips the first", false, 30, 0, 3, {{105, 1000, 2000, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Spell() = SpellRecord{};
        Spell().column[12] = c.travel ? kTravel : 0;
        Spell().column[13] = 300;
        Spell().column[14] = kImpact;
        Spell().column[15] = c.travel ? 0 : kImpactOnly;
        Spell().column[16] = kFizzle;
        Spell().column[17] = kResist;
        Spell().column[18] = kLanding;
        EndAllTimedEffects(target_);
        Dispatch(kSpellVisual, Visual(kCasterId, kSpell, kTargetId, c.tenths, c.fizzle, c.result));
        EXPECT_EQ(TimedEffectsOf(target_), c.expected);
        EXPECT_TRUE(TimedEffectsOf(caster_).empty());
    }
}

TEST_F(SpellEvents, CasterEffectsFacingAndTheSpecialFlag) {
    Spell().column[4] = 1;  // first and third caster effects on
    Spell().column[6] = 1;
    Spell().column[8] = kGlow;
    Spell().column[10] = kGlow;
    Spell().column[12] = kTravel;
    GetGameObject(target_).x = -100.0f;  // due west of the caster
    GetGameObject(caster_).heading = 300;
    GetGameObject(caster_).figureId = 9;
    Dispatch(kSpellVisual, Visual(kCasterId, kSpell, kTargetId, 10, 0, 4));
    const GameObject& caster = GetGameObject(caster_);
    EXPECT_EQ(caster.casterEffects[0], 107);
    EXPECT_EQ(caster.casterEffects[1], 107);
    EXPECT_EQ(caster.casterEffects[2], 0);
    EXPECT_EQ(caster.heading, 1024) << "the caster turns to face the target";
    const ObjectEffectSlot& travel = GetGameObject(target_).timedEffects[0];
    EXPECT_EQ(travel.effectId, 101);
    EXPECT_EQ(travel.targetIsFigure, 1);
    EXPECT_EQ(travel.target, 9) << "the travel effect flies from the caster's figure";

    // Effects of the second table are hidden by the option unless special.
    EndAllTimedEffects(target_);
    SpellEffectRecordTable()[kTravel].column[3] = 10001;
    stage_.LoadTemplate(10001);
    SetEffectVisibilityOption(kShowNoEffects);
    Dispatch(kSpellVisual, Visual(kCasterId, kSpell, kTargetId, 10, 0, 1));
    EXPECT_TRUE(TimedEffectsOf(target_).empty()) << "a plain result is filtered out";
    Dispatch(kSpellVisual, Visual(kCasterId, kSpell, kTargetId, 10, 0, 4));
    EXPECT_EQ(TimedEffectsOf(target_), (std::vector<TimedEffectView>{{10001, 1000, 0, true}}))
        << "the special result shows it";
}

TEST_F(SpellEvents, AnUnknownTargetOrSpellZeroStartsNothingOnTheTarget) {
    Spell().column[14] = kImpact;
    Spell().column[20] = 1;  // a cast loop
    Dispatch(kSpellVisual, Visual(kCasterId, kSpell, 999, 10, 0, 1));
    Spell().column[6] = kLanding;  // the cast's last effect, 1 s before its end
    Dispatch(kSpellVisual, Visual(kCasterId, 0, kTargetId, 30, 0, 1));
    EXPECT_TRUE(TimedEffectsOf(target_).empty());
    EXPECT_TRUE(TimedEffectsOf(caster_).empty()) << "no cast is presented";
}

TEST_F(SpellEvents, MalformedVisualsChangeNothing) {
    Spell().column[14] = kImpact;
    const std::vector<std::vector<std::uint8_t>> payloads = {
        Visual(kCasterId, 15000, kTargetId, 10, 0, 1),  // spell past the table
        Visual(kCasterId, kSpell, kTargetId, 10, 0, 5),  // no such result
        {0, 41, 1, 44, 0, 42, 0, 10, 0},                  // one byte short
    };
    for (const auto& payload : payloads) {
        Dispatch(kSpellVisual, payload);
    }
    EXPECT_TRUE(TimedEffectsOf(target_).empty());
}

TEST_F(SpellEvents, CastStartAnimatesUnlessAChannelledCasterMoves) {
    struct Case {
        int castKind;
        float speed;
        std::int16_t stance;
        bool animated;
    };
    // The cast's four phase effects: the third (1 s in) only with the
    // animation, the fourth 1 s before the cast's end; the caster has no
    // figure, so only these delayed ones wait in its slots.
    Spell().column[3] = kImpact;
    Spell().column[4] = kFizzle;
    Spell().column[5] = kResist;
    Spell().column[6] = kLanding;
    const std::vector<TimedEffectView> animated = {{104, 1000, 1000, false}, {105, 1000, 1500, false}};
    const std::vector<TimedEffectView> still = {{105, 1000, 1500, false}};
    const Case cases[] = {{0, 100.0f, 0, true}, {2, 0.0f, 0, true}, {2, 50.0f, 0, false}, {2, 0.0f, 1, false}};
    for (const Case& c : cases) {
        Spell().column[20] = c.castKind;
        GetGameObject(caster_).speed = c.speed;
        GetGameObject(caster_).combatStance = c.stance;
        EndAllTimedEffects(caster_);
        Dispatch(kCastStart, {0, kCasterId, kSpell >> 8, kSpell & 0xFF, 0, 25});
        EXPECT_EQ(TimedEffectsOf(caster_), c.animated ? animated : still) << c.castKind << " " << c.speed;
    }
    EndAllTimedEffects(caster_);
    Dispatch(kCastStart, {0, 99, kSpell >> 8, kSpell & 0xFF, 0, 25});  // unknown caster
    Dispatch(kCastStart, {0, kCasterId, 0, 0, 0, 25});                 // no spell
    Dispatch(kCastStart, {0, kCasterId, 0xFF, 0xFF, 0, 25});           // spell past the table
    Dispatch(kCastStart, {0, kCasterId, kSpell >> 8, kSpell & 0xFF, 0});  // short
    EXPECT_TRUE(TimedEffectsOf(caster_).empty());
}

TEST_F(SpellEvents, CastEndStopsTheLoopAnimationsEffectsAndSoundsOfAKnownCaster) {
    // A cast in progress: its loop (kind 1), an action of the reported kind
    // and one of another kind queued, a caster effect and two spell sounds.
    const auto castInProgress = [](int object) {
        GameObject& o = GetGameObject(object);
        o.queuedActions[0] = {30, 0, 1, 0, 500};
        o.queuedActions[1] = {31, 0, 3, 0, 600};
        o.queuedActions[2] = {32, 0, 2, 0, 700};
        o.casterEffects[0] = 107;
        o.castSounds[0] = 5;
        o.castSounds[1] = 6;
    };
    castInProgress(own_);
    castInProgress(caster_);
    Dispatch(kCastEnd, {0, kOwnId, 0, 3});
    const GameObject& own = GetGameObject(own_);
    EXPECT_EQ(own.queuedActions[0].delayMs, 0) << "the cast loop is dropped";
    EXPECT_EQ(own.queuedActions[1].delayMs, 0) << "the reported kind is dropped";
    EXPECT_EQ(own.queuedActions[2].action, 32) << "other kinds stay";
    EXPECT_EQ(own.casterEffects[0], 0);
    EXPECT_EQ(own.castSounds[0], 0);
    EXPECT_EQ(own.castSounds[1], 0);

    Dispatch(kCastEnd, {0, 99, 0, 3});
    Dispatch(kCastEnd, {0, kCasterId, 0});  // short
    const GameObject& caster = GetGameObject(caster_);
    EXPECT_EQ(caster.queuedActions[0].action, 30);
    EXPECT_EQ(caster.casterEffects[0], 107);
    EXPECT_EQ(caster.castSounds[0], 5);
}

}  // namespace
