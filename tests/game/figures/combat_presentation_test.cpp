/*
 * Presents single attacks between two built creature figures and reads the outcome back from their
 * game objects: the base action, the queued actions and the first timed effect slot. The fixture
 * builds the player's own figure and the two creatures, then gives one row of the shared style
 * table an action of its own. The tests vary style, attack type, result and duration to see which
 * of them picks the animation, the wait or the trail. The style table and the always-trail setting
 * outlive a test, so teardown clears the row and the trail test puts its setting back to 0.
 */
#include <gtest/gtest.h>

#include "engine/core/scene/ni_node.h"
#include "game/figures/animation/animation_tables.h"
#include "game/figures/animation/animation_templates.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/objects/object_entry.h"
#include "game/figures/scene/figure_node_search.h"
#include "game/figures/templates/figure_template.h"
#include "game/play/combat/combat_presentation.h"
#include "game/play/effects/timed_effects.h"
#include "game/state/player/player_session.h"
#include "game/state/records/game_records.h"
#include "game/state/settings/client_options.h"
#include "game/state/table/game_object_table.h"
#include "game/world/zones/zone_set.h"
#include "tests/game/figures/objects/animated_objects.h"
#include "tests/support/fresh_player_session.h"
#include "tests/support/whole_world_zone.h"

namespace {

constexpr int kStyle = 5;
// Lies outside both swing ranges the tests expect (8..10 and 105..107), so an action of 70 can
// only have come from the style row.
constexpr int kStyleAction = 70;
constexpr int kOneShot = -1;

class CombatPresentation : public AnimatedObjects {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because player_ comes from it and is used on the next line.
        AnimatedObjects::SetUp();
        GetGameObject(player_.ownObjectId).nifModel = kDemoFigure;
        ASSERT_NE(BuildGameObjectFigure(player_.ownObjectId), 0);
        attacker_ = Creature(20.0f);
        defender_ = Creature(40.0f);
        StyleRecordTable()[kStyle] = {};
        // Column 3 holds the action that takes the place of the normal swing.
        StyleRecordTable()[kStyle].column[3] = kStyleAction;
    }
    void TearDown() override
    {
        // The table is shared by the whole program; a row left filled would change the actions and
        // trails of later tests that use style 5.
        StyleRecordTable()[kStyle] = {};
        FreshPlayerSession();
        AnimatedObjects::TearDown();
    }
    // Sets model, monster and place before the object enters the world, and builds the figure
    // last. The checks are EXPECT because ASSERT needs a function returning void; after a failed
    // step the id is still returned.
    std::int32_t Creature(float x)
    {
        const std::int32_t id = CreateGameObject(kCreatureKind);
        GameObject& kObject = GetGameObject(id);
        kObject.nifModel = kDemoFigure;
        kObject.monsterId = 1;
        kObject.x = x;
        kObject.health = 100;
        EXPECT_EQ(GameObjectEnterWorld(id), 1);
        EXPECT_NE(BuildGameObjectFigure(id), 0);
        return id;
    }
    // An entry counts as queued when its delay is not 0, so assigning {} to an entry takes it out
    // of the count.
    int QueuedCount(std::int32_t id) const
    {
        int iCount = 0;
        for (const GameObject::QueuedAction& kEntry : GetGameObject(id).queuedActions)
            iCount += kEntry.delayMs != 0 ? 1 : 0;
        return iCount;
    }

    std::int32_t attacker_ = 0;
    std::int32_t defender_ = 0;
};

TEST_F(CombatPresentation, TheStyleRowsActionReplacesTheSwingOnlyForStylesOfTheTable)
{
    struct Case {
        int iStyle;
        int iType;
        int iLowest;
        int iHighest;
    };
    // Attack type 2 swings actions 8..10; style 5's row plays its own action;
    // 1200 lies beyond the 1000 rows of the table and keeps the swing.
    for (const Case& kCase : {Case{0, 2, 8, 10}, Case{kStyle, 2, kStyleAction, kStyleAction}, Case{1200, 2, 8, 10},
                              Case{0, 13, 105, 107}}) {
        // A swing may be any of three neighbouring actions, hence the range; for style 5 both ends
        // are 70, which makes the two checks an equality. Attack type 13 shows that the range
        // follows the type: 105..107 instead of 8..10.
        const int iAction = PresentAttackerAnimation(0, kCase.iType, kCase.iStyle, attacker_, 0, defender_, 14);
        EXPECT_GE(iAction, kCase.iLowest) << kCase.iStyle << " " << kCase.iType;
        EXPECT_LE(iAction, kCase.iHighest) << kCase.iStyle << " " << kCase.iType;
        EXPECT_EQ(GetGameObject(attacker_).baseAction, iAction);
    }
}

TEST_F(CombatPresentation, ThePlayersSwingShowsOnlyAgainstTheCurrentTarget)
{
    // The target is first the attacker itself, so a swing at the defender is not shown and -1
    // comes back. Once the defender is the target, the same call returns a real action, 8 or
    // higher.
    Session().selection.currentTarget = attacker_;
    EXPECT_EQ(PresentAttackerAnimation(0, 2, 0, player_.ownObjectId, 0, defender_, 14), -1);
    Session().selection.currentTarget = defender_;
    EXPECT_GE(PresentAttackerAnimation(0, 2, 0, player_.ownObjectId, 0, defender_, 14), 8);
}

TEST_F(CombatPresentation, ABowDrawHoldsOnlyWhenTheAttackTakesLongerThanTwoAndAHalfSeconds)
{
    struct Case {
        int iTenths;
        int iQueued;
    };
    // The time is in tenths of a second: 30 is 3.0 s and queues the hold, while 25 is exactly 2.5
    // s and does not, so the limit itself is excluded.
    for (const Case& kCase : {Case{30, 1}, Case{25, 0}}) {
        // Without this the hold queued by the 30 case would still be counted in the 25 case.
        GetGameObject(attacker_).queuedActions[0] = {};
        PresentAttack(16000, defender_, attacker_, 14, 0, 6, 100, kCase.iTenths);
        EXPECT_EQ(GetGameObject(attacker_).baseAction, 22) << "the draw plays";
        EXPECT_EQ(QueuedCount(attacker_), kCase.iQueued) << kCase.iTenths;
    }
    EXPECT_EQ(GetGameObject(attacker_).queuedActions[0].action, 0);
    // The same attack type 6 with 16003 in place of 16000 plays action 24 instead of the draw's
    // 22.
    PresentAttack(16003, defender_, attacker_, 14, 0, 6, 100, 30);
    EXPECT_EQ(GetGameObject(attacker_).baseAction, 24) << "the release";
}

TEST_F(CombatPresentation, DefencesWaitForTheSwingAndHitsQueueAFlinch)
{
    PresentAttack(0, defender_, attacker_, kParryResult, 0, 2, 100, 0);
    // A reference into the object table, so the checks below see what each later PresentAttack
    // call changes.
    const GameObject& kDefender = GetGameObject(defender_);
    // The demo figure's combat actions share one template: the parry is as
    // long as the swing and does not wait for it.
    const int iSwingMs = GetAnimationTemplate(GetFigureAnimationId(kDemoFigure, 8, true)).iDurationMs;
    EXPECT_EQ(kDefender.baseAction, 41) << "the parry plays at once";
    EXPECT_EQ(kDefender.lastPosture, kOneShot);
    EXPECT_EQ(QueuedCount(defender_), 0);

    PresentAttack(0, defender_, attacker_, kFirstHitResult + 4, 0, 2, 80, 0);
    // ASSERT, because the next two checks read entry 0 and mean nothing if no action was queued.
    ASSERT_EQ(QueuedCount(defender_), 1) << "the flinch waits for the swing";
    EXPECT_EQ(kDefender.queuedActions[0].action, 3);
    // The delay is the length of the attacker's swing. The swing may be 8, 9 or 10, but the shared
    // template gives them one duration, so the length of action 8 holds for each.
    EXPECT_EQ(kDefender.queuedActions[0].delayMs, iSwingMs);

    GetGameObject(defender_).displayState = 2;
    // Empties the entry of the previous hit, so that a count of 0 shows that this hit queued
    // nothing.
    GetGameObject(defender_).queuedActions[0] = {};
    PresentAttack(0, defender_, attacker_, kFirstHitResult, 0, 2, 70, 0);
    EXPECT_EQ(QueuedCount(defender_), 0) << "a defender in its special pose does not flinch";
}

TEST_F(CombatPresentation, OnlyCriticalSwingsLeaveAWeaponTrailUnlessTrailsAreAlwaysOn)
{
    NiNode* pkHand = FindNodeNoCase(GetFigureRoot(GetGameObject(attacker_).figureId), "Bip01 R Hand");
    ASSERT_NE(pkHand, nullptr);
    for (const char* pcName : {"TRAILBASE", "TRAILTIP"}) {
        ObjectRef<NiNode> spNode = new NiNode;
        spNode->SetName(pcName);
        // Character 5 follows "TRAIL": 'B' in TRAILBASE and 'T' in TRAILTIP. The tip therefore
        // sits 20 units along z from the base, which gives the trail a width.
        spNode->SetTranslation(0.0f, 0.0f, pcName[5] == 'T' ? 20.0f : 0.0f);
        pkHand->AddChild(spNode);
    }
    StyleRecord& kRow = StyleRecordTable()[kStyle];
    // The expected effect is 1000 plus this number, 1007; a critical swing without a row of its
    // own gets 1003.
    kRow.column[4] = 7;     // trail number
    kRow.column[5] = 1500;  // duration ms
    kRow.column[7] = 10;    // red; green and blue default to 255
    // The first three cases leave a trail. The last three each break one condition: an ordinary
    // hit instead of a critical one, then attack types 5 and 8, which leave none even on a
    // critical.
    struct Case {
        int iStyle;
        int iResult;
        int iType;
        int iTrailEffect;  // 0: none
    } akCases[] = {
        {kStyle, kCriticalHitResult, 2, 1007}, {0, kCriticalHitResult, 2, 1003},
        {16001, kCriticalHitResult, 1, 1003},  {kStyle, kFirstHitResult, 2, 0},
        {kStyle, kCriticalHitResult, 5, 0},    {kStyle, kCriticalHitResult, 8, 0},
    };
    for (const Case& kCase : akCases) {
        PresentAttack(kCase.iStyle, defender_, attacker_, kCase.iResult, 0, kCase.iType, 90, 0);
        const ObjectEffectSlot& kSlot = GetGameObject(attacker_).timedEffects[0];
        EXPECT_EQ(kSlot.effectId, kCase.iTrailEffect) << kCase.iStyle << " " << kCase.iResult << " " << kCase.iType;
        if (kCase.iTrailEffect != 0) {
            EXPECT_NE(kSlot.instance, 0);
            // The row's 1500 ms become 1.5 s; the default trail lasts 1 s.
            EXPECT_FLOAT_EQ(kSlot.duration, kCase.iStyle == kStyle ? 1.5f : 1.0f);
            // The first byte of attachPoint carries the red value here. The cast keeps 255 from
            // reading as -1 where char is signed.
            EXPECT_EQ(static_cast<unsigned char>(kSlot.attachPoint[0]), kCase.iStyle == kStyle ? 10 : 255);
        }
        // Frees slot 0 for the next case; otherwise a case that expects no trail would find the
        // previous one.
        EndAllTimedEffects(attacker_);
    }

    // The always-trail setting leaves its style's trail on every attack with
    // an attacker, whatever the result and weapon; not on other results.
    SetAlwaysTrailStyle(kStyle);
    // The attack styles here are 0 and 16001, yet the effect is 1007: the trail comes from the row
    // of the style in the setting, not from the attack's own.
    for (const Case& kCase : {Case{0, kFirstHitResult, 5, 1007}, Case{16001, kCriticalHitResult, 8, 1007},
                              Case{0, kFirstOtherResult, 2, 0}}) {
        PresentAttack(kCase.iStyle, defender_, attacker_, kCase.iResult, 0, kCase.iType, 90, 0);
        EXPECT_EQ(GetGameObject(attacker_).timedEffects[0].effectId, kCase.iTrailEffect)
            << kCase.iStyle << " " << kCase.iResult << " " << kCase.iType;
        EndAllTimedEffects(attacker_);
    }
    SetAlwaysTrailStyle(0);
}

}  // namespace
