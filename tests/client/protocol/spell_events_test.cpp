/*
 * Dispatches hand-built server messages for spell visuals, cast starts and cast ends, then reads
 * from recorders which effects and animations the client asked for. The fixture sets up a small
 * world with the player, a caster, a target and seven effect templates, and a test fills in the
 * columns of one spell before dispatching. The recorders accumulate across messages, so they are
 * cleared in SetUp and again wherever a complete list is compared.
 */
#include <cstring>
#include <vector>

#include "client/state/client_state.h"
#include "game/figures/combat/combat_presentation.h"
#include "game/objects/effects/cast_effects.h"
#include "game/objects/effects/timed_effects.h"
#include "game/objects/table/game_object_table.h"
#include "game/world/tables/game_records.h"
#include "tests/client/protocol/protocol_fixture.h"

namespace {

constexpr int kSpellVisual = 27;
constexpr int kCastStart = 114;
constexpr int kCastEnd = 115;
constexpr unsigned kOwnId = 40;
constexpr unsigned kCasterId = 41;
constexpr unsigned kTargetId = 42;
// The number is above 255, so it needs both id bytes of a message: 300 >> 8 is 1 and 300 & 0xFF is
// 44.
constexpr int kSpell = 300;

// Effect templates: 1 travel, 2 impact, 3 fizzle, 4 resist, 5 landing,
// 6 impact without travel, 7 caster glow; each plays model 100 + number
// for 1000 ms by default.
enum Template { kTravel = 1, kImpact, kFizzle, kResist, kLanding, kImpactOnly, kGlow };

// Messages name objects by server id, such as kCasterId, while the recorders report the table ids
// that AddObject returned. The three members at the end keep those table ids for the expectations.
class SpellEvents : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        GameState = kStateWorld;
        ClearGameRecords();
        RecordedTimedEffects().clear();
        RecordedCastEffectCalls() = {};
        RecordedCastPresentations() = {};
        stats_[kOwnServerIdStat] = kOwnId;
        own_ = AddObject(kPlayerFigureKind, kOwnId);
        state_.ownObjectId = own_;
        caster_ = AddObject(kCreatureKind, kCasterId);
        target_ = AddObject(kCreatureKind, kTargetId);
        for (int t = kTravel; t <= kGlow; ++t) {
            SpellEffectRecord& row = SpellEffectRecordTable()[static_cast<std::size_t>(t)];
            // Expectations recognise a template by its model: kTravel shows as 101, kLanding as
            // 105 and kGlow as 107.
            row.column[3] = 100 + t;
            row.column[5] = 1000;
            row.column[6] = 100;
            std::strcpy(row.text, "Bip01");
        }
        SpellEffectRecordTable()[kTravel].column[11] = 1;  // the caster faces the target
    }
    void TearDown() override {
        ClearGameRecords();
        ProtocolTest::TearDown();
    }

    // A spell whose columns the case sets; the rest stays 0.
    static SpellRecord& Spell() { return SpellRecordTable()[kSpell]; }

    // The models of the started effects with their lengths and delays.
    struct Started {
        int model;
        int object;
        int lengthMs;
        int delayMs;
        // Equality lets EXPECT_EQ compare whole lists, so a missing, extra or reordered effect
        // fails, as does a wrong time.
        bool operator==(const Started&) const = default;
    };
    static std::vector<Started> StartedEffects() {
        std::vector<Started> started;
        for (const TimedEffectRequest& r : RecordedTimedEffects()) {
            started.push_back({r.effectId, r.object, r.durationMs, r.delayMs});
        }
        return started;
    }

    int own_ = 0;
    int caster_ = 0;
    int target_ = 0;
};

// Builds the 10-byte visual message, high byte first: caster, spell, target and duration take two
// bytes each, then come the fizzle flag and the result. The duration is in tenths of a second, so
// 30 means 3000 ms.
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
        std::vector<Started> expected;
    };
    const int t = target_;
    // With travel, the effect waits the spell's 300 ms delay and lasts the duration less that
    // delay, but at least 500 ms; the second effect starts when it ends. For 30 tenths that is
    // 3000 - 300 = 2700, then 300 + 2700 = 3000. For 6 tenths, 600 - 300 = 300 is raised to 500,
    // so the second starts at 800. A duration of 0 uses the template's full 1000 ms, and the
    // second starts at 1300.
    const std::vector<Case> cases = {
        {"travel over the duration less the delay", true, 30, 0, 0,
         {{101, t, 2700, 300}, {105, t, 1000, 3000}}},
        {"short duration raised to 500 ms", true, 2, 0, 0, {{101, t, 500, 300}, {105, t, 1000, 800}}},
        {"duration 0 takes the template's length", true, 0, 0, 0, {{101, t, 1000, 300}, {105, t, 1000, 1300}}},
        {"duration less the delay floored at 500", true, 6, 0, 0, {{101, t, 500, 300}, {105, t, 1000, 800}}},
        {"resisted with a resist effect", true, 30, 0, 2, {{101, t, 2700, 300}, {104, t, 1000, 3000}}},
        {"result 1 lands the impact", true, 30, 0, 1, {{101, t, 2700, 300}, {102, t, 1000, 3000}}},
        {"special hit counts as a hit", true, 30, 0, 4, {{101, t, 2700, 300}, {105, t, 1000, 3000}}},
        {"fizzle shows only the fizzle effect", true, 30, 1, 0, {{103, t, 1000, 0}}},
        {"impact without travel", false, 30, 0, 0, {{106, t, 3000, 0}, {105, t, 1000, 2000}}},
        {"resisted impact without travel skips the first", false, 30, 0, 3, {{105, t, 1000, 2000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same table row serves all the cases, so it is emptied first; otherwise columns of
        // the previous case would remain.
        Spell() = SpellRecord{};
        // Column 12 names the travel effect and column 15 the impact used without travel. One of
        // the two is always 0 here, which selects the path under test.
        Spell().column[12] = c.travel ? kTravel : 0;
        Spell().column[13] = 300;
        Spell().column[14] = kImpact;
        Spell().column[15] = c.travel ? 0 : kImpactOnly;
        Spell().column[16] = kFizzle;
        Spell().column[17] = kResist;
        Spell().column[18] = kLanding;
        // The comparison below covers the whole list, so effects of the previous case must go
        // first.
        RecordedTimedEffects().clear();
        Dispatch(kSpellVisual, Visual(kCasterId, kSpell, kTargetId, c.tenths, c.fizzle, c.result));
        EXPECT_EQ(StartedEffects(), c.expected);
    }
}

TEST_F(SpellEvents, CasterEffectsFacingAndTheSpecialFlag) {
    // Columns 4 and 6 switch on the first and third caster effects, and columns 8 and 10 name
    // their templates. The second stays off, so two attachments of model 107 are expected.
    Spell().column[4] = 1;  // first and third caster effects on
    Spell().column[6] = 1;
    Spell().column[8] = kGlow;
    Spell().column[10] = kGlow;
    Spell().column[12] = kTravel;
    // Result 4 is the special hit, which must reach the effect request as unfiltered = 1. The
    // facing call comes from the flag that SetUp puts on the travel template.
    Dispatch(kSpellVisual, Visual(kCasterId, kSpell, kTargetId, 10, 0, 4));
    EXPECT_EQ(RecordedCastEffectCalls().attached, 2);
    EXPECT_EQ(RecordedCastEffectCalls().lastAttachModel, 107);
    EXPECT_EQ(RecordedCastEffectCalls().lastFaceFrom, caster_);
    EXPECT_EQ(RecordedCastEffectCalls().lastFaceTo, target_);
    // The next lines index the first request, so an empty list has to stop the test here.
    ASSERT_FALSE(RecordedTimedEffects().empty());
    EXPECT_EQ(RecordedTimedEffects()[0].source, caster_);
    EXPECT_EQ(RecordedTimedEffects()[0].unfiltered, 1);
}

TEST_F(SpellEvents, AnUnknownTargetOrSpellZeroStartsNothingOnTheTarget) {
    Spell().column[14] = kImpact;
    Spell().column[20] = 1;  // a cast loop
    // No object has server id 999. The second message has a known target but names spell 0.
    Dispatch(kSpellVisual, Visual(kCasterId, kSpell, 999, 10, 0, 1));
    Dispatch(kSpellVisual, Visual(kCasterId, 0, kTargetId, 10, 0, 1));
    EXPECT_TRUE(RecordedTimedEffects().empty());
    EXPECT_EQ(RecordedCastPresentations().count, 0);
}

TEST_F(SpellEvents, MalformedVisualsChangeNothing) {
    Spell().column[14] = kImpact;
    // The first two payloads each have one field out of range; the last has 9 bytes where 10 are
    // needed.
    const std::vector<std::vector<std::uint8_t>> payloads = {
        Visual(kCasterId, 15000, kTargetId, 10, 0, 1),  // spell past the table
        Visual(kCasterId, kSpell, kTargetId, 10, 0, 5),  // no such result
        {0, 41, 1, 44, 0, 42, 0, 10, 0},                  // one byte short
    };
    for (const auto& payload : payloads) {
        Dispatch(kSpellVisual, payload);
    }
    EXPECT_TRUE(RecordedTimedEffects().empty());
}

TEST_F(SpellEvents, CastStartAnimatesUnlessAChannelledCasterMoves) {
    struct Case {
        int castKind;
        float speed;
        std::int16_t stance;
        bool animated;
    };
    // Kind 0 is animated even at speed 100. Kind 2 is animated only with speed 0 and stance 0, so
    // movement and stance are each tried alone.
    const Case cases[] = {{0, 100.0f, 0, true}, {2, 0.0f, 0, true}, {2, 50.0f, 0, false}, {2, 0.0f, 1, false}};
    for (const Case& c : cases) {
        Spell().column[20] = c.castKind;
        GetGameObject(caster_).speed = c.speed;
        GetGameObject(caster_).combatStance = c.stance;
        // The layout is caster, spell and cast time, two bytes each; 25 tenths of a second become
        // 2500 ms.
        Dispatch(kCastStart, {0, kCasterId, kSpell >> 8, kSpell & 0xFF, 0, 25});
        EXPECT_EQ(RecordedCastPresentations().lastWithAnimation, c.animated) << c.castKind << " " << c.speed;
        EXPECT_EQ(RecordedCastPresentations().lastCastTimeMs, 2500);
        EXPECT_EQ(RecordedCastPresentations().lastObject, caster_);
    }
    // The count after the valid messages is the baseline; none of the four bad ones below may
    // raise it.
    const int presented = RecordedCastPresentations().count;
    Dispatch(kCastStart, {0, 99, kSpell >> 8, kSpell & 0xFF, 0, 25});  // unknown caster
    Dispatch(kCastStart, {0, kCasterId, 0, 0, 0, 25});                 // no spell
    Dispatch(kCastStart, {0, kCasterId, 0xFF, 0xFF, 0, 25});           // spell past the table
    Dispatch(kCastStart, {0, kCasterId, kSpell >> 8, kSpell & 0xFF, 0});  // short
    EXPECT_EQ(RecordedCastPresentations().count, presented);
}

TEST_F(SpellEvents, CastEndStopsTheLoopAndEffectsOfAKnownCaster) {
    Dispatch(kCastEnd, {0, kOwnId, 0, 3});
    EXPECT_EQ(RecordedCastEffectCalls().loopsEnded, 1);
    EXPECT_EQ(RecordedCastEffectCalls().effectsEnded, 1);
    EXPECT_EQ(RecordedCastEffectCalls().lastEndObject, own_);
    // Neither an unknown caster nor a message one byte short may end another loop, so the count
    // stays at 1.
    Dispatch(kCastEnd, {0, 99, 0, 3});
    Dispatch(kCastEnd, {0, kCasterId, 0});
    EXPECT_EQ(RecordedCastEffectCalls().loopsEnded, 1);
}

}  // namespace
