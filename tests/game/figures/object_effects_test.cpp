/*
 * These tests follow the effects that game objects carry: timed ones that run out, attached groups
 * that depend on distance, periodic bubbles, spell casts and siege shots. The fixture loads a tiny
 * effect file, fills the table rows that refer to it, and creates a player, a creature with the
 * demo figure and a second player without one. Tests then call the tick functions with chosen time
 * steps and compare the slots in the game object with the number of live effect instances.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/property/ni_material_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "game/figures/effects/effect_instances.h"
#include "game/figures/effects/effect_templates.h"
#include "game/figures/effects/siege_firing.h"
#include "game/figures/equipment/object_nodes.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/play/combat/cast_presentation.h"
#include "game/play/effects/cast_effects.h"
#include "game/play/effects/object_effect_endings.h"
#include "game/play/effects/object_effect_groups.h"
#include "game/play/effects/periodic_effects.h"
#include "game/play/effects/timed_effects.h"
#include "game/play/setup/play_start.h"
#include "game/state/player/player_session.h"
#include "game/state/records/game_records.h"
#include "game/state/relations/group_members.h"
#include "game/state/table/game_object_table.h"
#include "platform/runtime/crt_rand.h"
#include "tests/game/figures/demo_figure_set.h"
#include "tests/util/testing/temp_folder.h"
#include "util/text/bounded_text.h"

namespace {

constexpr int kGlow = 5;
constexpr int kAuraTemplate = 40;  // MonEffects.csv row of the aura
constexpr int kAuraGroup = 12;     // MonEffectSets.csv row holding it
constexpr int kGlowRecord = 7;     // speffects.csv row of the glow
constexpr float kFrame = 0.125f;  // exact in binary: frame sums hit the limits exactly

// An effect file whose root holds one node of the name.
std::string WriteEffectFile(const TempFolder& kFolder, const char* pcFile, const char* pcChild)
{
    // The references keep both nodes alive until the file has been written.
    ObjectRef<NiNode> spRoot = new NiNode;
    ObjectRef<NiNode> spChild = new NiNode;
    spChild->SetName(pcChild);
    spRoot->AddChild(spChild);
    NiObjectStream kStream;
    kStream.InsertTopObject(spRoot);
    const std::string kPath = kFolder / pcFile;
    EXPECT_TRUE(kStream.SaveFile(kPath.c_str()));
    return kPath;
}

class ObjectEffects : public OneDemoFigure {
protected:
    void SetUp() override
    {
        OneDemoFigure::SetUp();
        const std::string kPath = WriteEffectFile(files_, "glow.nif", "Spell");
        // The same file is loaded at two ids because attached groups look their effect up in the
        // second table, while timed effects here use the plain id.
        ASSERT_TRUE(LoadEffectTemplate(kGlow, kPath.c_str()));
        ASSERT_TRUE(LoadEffectTemplate(kSecondEffectTableBase + kGlow, kPath.c_str()));
        // The object table must exist before Figure can create anything in it.
        InitGameObjectTable();
        player_.ownObjectId = Figure(kPlayerFigureKind, 0);
        // The session borrows pointers to members of this fixture, so TearDown has to set them
        // back to null before the members are destroyed.
        Session().records.state = &player_;
        Session().records.motion = &motion_;
        object_ = Figure(kCreatureKind, figure_);
        other_ = Figure(kPlayerFigureKind, 0);
        MonsterEffectRecord& kAura = StartupTables().monsterEffects[kAuraTemplate];
        kAura = {};
        kAura.column[3] = kGlow;
        // In this table column 5 is the range, so the aura starts within 1000 units. In the spell
        // effect row below, column 5 is a duration in milliseconds instead.
        kAura.column[5] = 1000;
        kAura.column[6] = 100;
        // The aura appears twice, in places 0 and 2, with an empty place between them, so a
        // running group counts as two effects.
        StartupTables().monsterEffectSets[kAuraGroup] = {kAuraTemplate, 0, kAuraTemplate, 0, 0, 0};
        SpellEffectRecord& kRecord = SpellEffectRecordTable()[kGlowRecord];
        kRecord = {};
        kRecord.column[3] = kGlow;
        kRecord.column[5] = 3000;
        kRecord.column[6] = 100;
        // The option is global, so it is set again here for each test, as one test leaves it
        // changed.
        SetEffectVisibilityOption(kShowAllEffects);
    }
    void TearDown() override
    {
        StartupTables().monsterEffects[kAuraTemplate] = {};
        StartupTables().monsterEffectSets[kAuraGroup] = {};
        SpellEffectRecordTable()[kGlowRecord] = {};
        SpellEffectRecordTable()[kBreathBubblesEffect] = {};
        // The group's server ids are global as well; a leftover id would make a later test treat a
        // stranger as a group member.
        for (std::int32_t& id : GroupServerIds)
            id = 0;
        Session().records.state = nullptr;
        Session().records.motion = nullptr;
        FreeGameObjectTable();
        FreeEffectTemplates();
        OneDemoFigure::TearDown();
    }
    std::int32_t Figure(std::int16_t iKind, int iFigure)
    {
        // A figure number of 0 makes an object without a figure, on which an effect without delay
        // can't start.
        const std::int32_t id = CreateGameObject(iKind);
        MarkGameObjectInUse(id);
        GetGameObject(id).figureId = static_cast<std::int16_t>(iFigure);
        return id;
    }
    void Add(int iObject, int iEffect, int iDurationMs, int iDelayMs = 0, int iSource = 0, int iTarget = 0)
    {
        TimedEffectRequest kRequest;
        kRequest.object = iObject;
        kRequest.source = iSource;
        kRequest.effectId = iEffect;
        kRequest.durationMs = iDurationMs;
        kRequest.target = iTarget;
        kRequest.delayMs = iDelayMs;
        // With no delay the effect is tried at once. With a delay the slot is filled but has no
        // instance until ticks have used the delay up.
        AddObjectEffect(kRequest);
    }
    int Running(int iObject)
    {
        int iCount = 0;
        // Only slots with a live instance count, so an effect still waiting for its delay is left
        // out.
        for (const ObjectEffectSlot& kSlot : GetGameObject(iObject).timedEffects)
            iCount += kSlot.instance != 0 ? 1 : 0;
        return iCount;
    }
    // Seconds until the slot empties, stepping by frames.
    float RunTime(int iObject, int iSlot)
    {
        float fTime = 0.0f;
        // The 60 second limit keeps a slot that never empties from hanging the test; the returned
        // time then fails the comparison.
        while (GetGameObject(iObject).timedEffects[iSlot].effectId != 0 && fTime < 60.0f) {
            TickObjectEffects(iObject, kFrame);
            fTime += kFrame;
        }
        return fTime;
    }
    TempFolder files_;
    PlayerState player_;
    PlayerMotion motion_;
    std::int32_t object_ = 0;
    std::int32_t other_ = 0;
};

TEST_F(ObjectEffects, ATimedEffectRunsItsDurationAndItemModelsRunFiveSecondsMore)
{
    // Ids 2500 and 3999 are item models and get five extra seconds, so 500 ms becomes 5.5 s, or 44
    // frames. Id 4000 is just past that range and ends after 0.5 s, or 4 frames.
    const struct {
        int iEffect;
        int iDurationMs;
        float fRuns;
    } akCases[] = {{kGlow, 1000, 1.0f}, {kSecondEffectTableBase + kGlow, 2500, 2.5f}, {2500, 1000, 6.0f},
                   {3999, 500, 5.5f},   {4000, 500, 0.5f}};
    for (const auto& kCase : akCases) {
        // Item models come from the item catalogue; the slot is filled as
        // the start would fill it, with an instance at hand.
        ObjectEffectSlot& kSlot = GetGameObject(object_).timedEffects[0];
        kSlot.effectId = static_cast<std::uint16_t>(kCase.iEffect);
        kSlot.duration = static_cast<float>(kCase.iDurationMs) / 1000.0f;
        // A glow instance stands in for every id, since the run time depends on the slot's
        // effectId and not on what is shown.
        kSlot.instance = static_cast<std::uint16_t>(EffectCreate(kGlow, figure_, "", 1.0f, 0, false, 0.0f));
        ASSERT_NE(kSlot.instance, 0);
        // The tolerance is half a frame, so ending even one frame early or late fails.
        EXPECT_NEAR(RunTime(object_, 0), kCase.fRuns, kFrame / 2) << kCase.iEffect;
    }
    EXPECT_EQ(CountEffects(), 0);
}

TEST_F(ObjectEffects, ADelayedEffectStartsWhenItsDelayHasPassed)
{
    Add(object_, kGlow, 1000, 500);
    const ObjectEffectSlot& kSlot = GetGameObject(object_).timedEffects[0];
    EXPECT_EQ(kSlot.instance, 0);
    // The delay is stored as a negative start time: -0.5 means half a second to go.
    EXPECT_FLOAT_EQ(kSlot.startTimer, -0.5f);
    // Three frames bring the timer to -0.125, still short of the start.
    for (int i = 0; i < 3; ++i)
        TickObjectEffects(object_, kFrame);
    EXPECT_EQ(kSlot.instance, 0);
    // This step overshoots zero by 0.125 s, yet the timer is expected at exactly 0, so the
    // overshoot is not taken off the effect's duration.
    TickObjectEffects(object_, kFrame * 2.0f);
    EXPECT_NE(kSlot.instance, 0);
    EXPECT_FLOAT_EQ(kSlot.startTimer, 0.0f);
    // No attach point was given, so the effect hangs directly under the figure's root.
    EXPECT_EQ(GetEffectNode(kSlot.instance)->GetParent(), GetFigureRoot(figure_));
    EndAllTimedEffects(object_);
    EXPECT_EQ(CountEffects(), 0);
    EXPECT_EQ(kSlot.effectId, 0);
}

TEST_F(ObjectEffects, TheVisibilityOptionFiltersByWhoIsInvolved)
{
    GetGameObject(other_).serverId = 77;
    const std::int32_t stranger = Figure(kPlayerFigureKind, 0);
    const struct {
        int iOption;
        int iSource;
        int iTarget;
        int iEffect;
        bool bShown;
    } akCases[] = {
        {kShowAllEffects, stranger, 0, kGlow, true},
        {kShowNoEffects, player_.ownObjectId, 0, kGlow, false},
        {kShowPlayerEffects, stranger, 0, kGlow, false},
        {kShowPlayerEffects, player_.ownObjectId, 0, kGlow, true},
        {kShowPlayerEffects, stranger, player_.ownObjectId, kGlow, true},
        {kShowPlayerAndGroupEffects, other_, 0, kGlow, true},
        {kShowPlayerAndGroupEffects, stranger, 0, kGlow, false},
        // Weapon trails are never filtered; ids from 10000 unless asked.
        {kShowNoEffects, stranger, 0, 1003, true},
        {kShowNoEffects, stranger, 0, kSecondEffectTableBase + kGlow, false},
    };
    // Group membership is matched by server id, not by object id, which is why other_ was given 77
    // above.
    GroupServerIds[2] = 77;
    for (const auto& kCase : akCases) {
        SetEffectVisibilityOption(kCase.iOption);
        // The 100 ms delay keeps the effect from starting, so ids without a loaded template can be
        // tested: a filled slot means that the filter let it through.
        Add(object_, kCase.iEffect, 1000, 100, kCase.iSource, kCase.iTarget);
        const bool bTaken = GetGameObject(object_).timedEffects[0].effectId != 0;
        EXPECT_EQ(bTaken, kCase.bShown) << "option " << kCase.iOption << " source " << kCase.iSource;
        // Emptying the slots makes the next case land in slot 0 again.
        EndAllTimedEffects(object_);
    }
    SetEffectVisibilityOption(kShowNoEffects);
    TimedEffectRequest kUnfiltered;
    kUnfiltered.object = object_;
    kUnfiltered.source = stranger;
    kUnfiltered.effectId = kSecondEffectTableBase + kGlow;
    kUnfiltered.durationMs = 1000;
    kUnfiltered.delayMs = 100;
    // This is the same kind of effect that the last row above shows being dropped; the flag alone
    // lets it pass.
    kUnfiltered.unfiltered = 1;
    AddObjectEffect(kUnfiltered);
    EXPECT_NE(GetGameObject(object_).timedEffects[0].effectId, 0);
    // An option outside the known values falls back to showing everything.
    SetEffectVisibilityOption(9);
    EXPECT_EQ(EffectVisibilityOption(), kShowAllEffects);
}

TEST_F(ObjectEffects, EffectsFarFromThePlayerOrBeyondTwentySlotsAreDropped)
{
    // An offset of exactly 2048 is still accepted. The -2049 on the other axis is too far, and the
    // negative sign shows that the distance is taken without its direction.
    GetGameObject(object_).x = 2048.0f;
    Add(object_, kGlow, 1000);
    EXPECT_EQ(Running(object_), 1);
    GetGameObject(object_).y = -2049.0f;
    Add(object_, kGlow, 1000);
    EXPECT_EQ(Running(object_), 1);
    GetGameObject(object_).y = 0.0f;
    // One effect is already running, so 26 are asked for in all. Repeats of the same id take slots
    // of their own, and the surplus is dropped without disturbing those running.
    for (int i = 0; i < 25; ++i)
        Add(object_, kGlow, 1000);
    EXPECT_EQ(Running(object_), kTimedEffectSlots);
    // One call ends all slots holding this id.
    EndTimedEffectsOf(object_, kGlow);
    EXPECT_EQ(Running(object_), 0);
    // An object without figure cannot start one: the slot is emptied.
    Add(other_, kGlow, 1000);
    EXPECT_EQ(GetGameObject(other_).timedEffects[0].effectId, 0);
}

TEST_F(ObjectEffects, RemovingAGroundObjectEndsTheEffectsOnItsModel)
{
    ObjectRef<NiNode> spModel = new NiNode;
    ObjectRef<NiNode> spTop = new NiNode;
    spTop->SetName("top");
    spModel->AddChild(spTop);
    const std::int32_t ground = Figure(kGroundObjectKind, 0);
    // A ground object has an item model instead of a figure, so its effects hang on a named node
    // of that model.
    GetGameObject(ground).modelHandle =
        static_cast<std::int16_t>(CreateItemNodeFromModel(spModel, 1.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f, false, 0.0f));
    ASSERT_NE(GetGameObject(ground).modelHandle, 0);
    TimedEffectRequest kRequest;
    kRequest.object = ground;
    kRequest.effectId = kGlow;
    kRequest.durationMs = 5000;
    kRequest.attachPoint = "top";
    AddObjectEffect(kRequest);
    ASSERT_EQ(Running(ground), 1);
    // No time has passed, so the five second effect can only have ended through the removal.
    RemoveGameObject(ground);
    EXPECT_EQ(CountEffects(), 0);
}

TEST_F(ObjectEffects, AnAttachedEffectRunsWithinItsRangeAndEndsTwoHundredBeyond)
{
    ApplyEffectGroup(kAuraGroup, object_, 1);
    EXPECT_EQ(AttachedEffectGroup(object_, 1), kAuraGroup);
    const ObjectEffectSlot& kSlot = GetGameObject(object_).attachedEffects[1][0];
    EXPECT_EQ(kSlot.effectId, kAuraTemplate);
    EXPECT_EQ(GetGameObject(object_).attachedEffects[1][1].effectId, 0);
    // Starting needs a distance below 1000, while a running effect lasts up to and including 1200.
    // At 1100 the result therefore depends on what came before: an ended effect stays off until
    // 999. The gap stops effects from flickering at the edge of the range, and the order of these
    // steps matters.
    const struct {
        float fDistance;
        bool bRunning;
    } akSteps[] = {{1000.0f, false}, {999.0f, true}, {1200.0f, true}, {1201.0f, false},
                   {1100.0f, false}, {999.0f, true}};
    for (const auto& kStep : akSteps) {
        UpdateAttachedEffects(object_, kStep.fDistance, kFrame);
        EXPECT_EQ(kSlot.instance != 0, kStep.bRunning) << kStep.fDistance;
    }
    EXPECT_EQ(CountEffects(), 2);
    RemoveObjectEffectGroup(1, object_);
    EXPECT_EQ(AttachedEffectGroup(object_, 1), 0);
    EXPECT_EQ(kSlot.effectId, 0);
    EXPECT_EQ(CountEffects(), 0);
    // Each of these three calls passes an index equal to its limit, one past the last valid one,
    // and must leave the slots unchanged.
    ApplyEffectGroup(kAuraGroup, object_, kEffectGroupSlots);
    FillAttachedSlot(0, kEffectsPerGroup, kAuraTemplate, object_);
    FillAttachedSlot(0, 0, kMonsterEffectRecords, object_);
    EXPECT_EQ(GetGameObject(object_).attachedEffects[0][0].effectId, 0);
}

TEST_F(ObjectEffects, APlayersGroupTwoEffectTakesItsModelCodeAsAnEmblemColour)
{
    constexpr int kEmblemEffect = 6;
    constexpr int kEmblemTemplate = 41;
    constexpr int kEmblemGroup = 13;
    const std::string kPath = WriteEffectFile(files_, "emblem.nif", "emblem");
    // The file is loaded only at the second table's id, while the template row holds the plain
    // number 6. An instance can therefore appear only if the attached group adds the base itself.
    ASSERT_TRUE(LoadEffectTemplate(kSecondEffectTableBase + kEmblemEffect, kPath.c_str()));
    MonsterEffectRecord& kTemplate = StartupTables().monsterEffects[kEmblemTemplate];
    kTemplate = {};
    kTemplate.column[3] = kEmblemEffect;
    kTemplate.column[5] = 1000;
    kTemplate.column[6] = 100;
    StartupTables().monsterEffectSets[kEmblemGroup] = {kEmblemTemplate, 0, 0, 0, 0, 0};

    // Colour 42 in bits 0-6 under pattern 2 in bits 7-8 and no insignia: a
    // plain tint of colour 42.
    const std::int32_t player = Figure(kPlayerFigureKind, figure_);
    // The code is 256 + 42 = 298, which is above 255 and so is read as a packed emblem.
    GetGameObject(player).modelCode = (2u << 7) | 42u;
    ApplyEffectGroup(kEmblemGroup, player, 2);
    // A distance of 10 is well inside the range of 1000, so the effect starts on this first
    // update.
    UpdateAttachedEffects(player, 10.0f, kFrame);
    const int iInstance = GetGameObject(player).attachedEffects[2][0].instance;
    ASSERT_NE(iInstance, 0);
    NiAVObject* pkEmblem = GetEffectNode(iInstance)->FindByName("emblem");
    ASSERT_NE(pkEmblem, nullptr);
    const auto* pkMaterial = static_cast<const NiMaterialProperty*>(pkEmblem->FindProperty(NiProperty::MATERIAL));
    ASSERT_NE(pkMaterial, nullptr);
    // Colour 42 is used directly as an RGB value, 0x00002A, so blue is 42 / 255 and red is 0.
    EXPECT_FLOAT_EQ(pkMaterial->GetDiffuseColor().b, 42.0f / 255.0f);
    EXPECT_FLOAT_EQ(pkMaterial->GetDiffuseColor().r, 0.0f);

    EndAllAttachedGroups(player);
    StartupTables().monsterEffects[kEmblemTemplate] = {};
    StartupTables().monsterEffectSets[kEmblemGroup] = {};
}

TEST_F(ObjectEffects, APlayersOwnBubblesStartAtOnceAnothersAfterSixToNineSeconds)
{
    // The bubbles borrow the glow's row, as this test needs only an effect that can be loaded.
    SpellEffectRecordTable()[kBreathBubblesEffect] = SpellEffectRecordTable()[kGlowRecord];
    const std::int32_t own = player_.ownObjectId;
    GetGameObject(own).figureId = static_cast<std::int16_t>(figure_);
    // The second player needs a figure of its own, since an effect can't start on an object
    // without one.
    GetGameObject(other_).figureId = static_cast<std::int16_t>(CreateFigure(kDemoFigureTemplate, 1.0f, false, 0, 0));
    for (const std::int32_t id : {own, other_}) {
        GetGameObject(id).swimming = 1;
        UpdateBreathBubbles(id, true);
        EXPECT_TRUE(HasPeriodicEffect(id));
    }
    UpdatePeriodicEffect(own, kFrame);
    EXPECT_EQ(Running(own), 1);
    // The wait is drawn at random, so the seed makes each run repeat the same one.
    CrtSrand(7);
    float fFirst = 0.0f;
    // The limit of 20 seconds ends the loop if the bubbles never start, and the range check below
    // then fails.
    while (Running(other_) == 0 && fFirst < 20.0f) {
        UpdatePeriodicEffect(other_, kFrame);
        fFirst += kFrame;
    }
    EXPECT_GE(fFirst, 6.0f);
    // Time moves in whole frames, so a wait of up to 9 s may be noticed one frame late.
    EXPECT_LE(fFirst, 9.0f + kFrame);
    GetGameObject(other_).swimming = 0;
    // Leaving the water drops the periodic effect and also ends the bubbles already showing.
    UpdateBreathBubbles(other_, true);
    EXPECT_FALSE(HasPeriodicEffect(other_));
    EXPECT_EQ(Running(other_), 0);
}

class CastPresentation : public ObjectEffects {
protected:
    void SetUp() override
    {
        ObjectEffects::SetUp();
        SpellRecord& kRow = SpellRecordTable()[kSpell];
        kRow = {};
        // Columns 3 to 6 hold the effects of the four cast phases; all four use the glow, so the
        // tests tell them apart by when they start.
        for (int i = 0; i < 4; ++i)
            kRow.column[static_cast<std::size_t>(3 + i)] = kGlowRecord;
    }
    void TearDown() override
    {
        SpellRecordTable()[kSpell] = {};
        MonsterRecordTable()[kQuiet] = {};
        ObjectEffects::TearDown();
    }
    static constexpr int kSpell = 300;
    static constexpr int kQuiet = 41;
};

TEST_F(CastPresentation, AnInstantCastShowsOnlyTheFourthEffect)
{
    // A cast time of 0 leaves no time for the earlier phases.
    EXPECT_EQ(PresentCast(object_, 0, kSpell, true), 1);
    EXPECT_EQ(Running(object_), 1);
}

TEST_F(CastPresentation, ACastShowsItsPhasesInTime)
{
    // For a cast of 3000 ms the fourth phase is due at 3 - 1 = 2 s. The glow lasts 3 s, so the
    // earlier phases are still running then and the counts add up.
    EXPECT_EQ(PresentCast(object_, 3000, kSpell, true), 1);
    EXPECT_EQ(Running(object_), 2);  // the first and second now
    TickObjectEffects(object_, 1.0f);
    EXPECT_EQ(Running(object_), 3);  // the third at 1 s
    TickObjectEffects(object_, 1.0f);
    EXPECT_EQ(Running(object_), 4);  // the fourth at cast time - 1 s
    // This also drops effects still waiting for their delay, so the next count starts from zero.
    EndAllTimedEffects(object_);
    // With the last argument false, one effect starts at once instead of two.
    EXPECT_EQ(PresentCast(object_, 3000, kSpell, false), 1);
    EXPECT_EQ(Running(object_), 1);
}

TEST_F(CastPresentation, ACastingGroupGoesIntoGroupZero)
{
    // Column 11 names an effect group that is attached for the length of the cast.
    SpellRecordTable()[kSpell].column[11] = kAuraGroup;
    PresentCast(object_, 2000, kSpell, true);
    EXPECT_EQ(AttachedEffectGroup(object_, 0), kAuraGroup);
    EXPECT_EQ(GetGameObject(object_).castingGroup, 1);
}

TEST_F(CastPresentation, PlayersWhoseRowForbidsCastAnimationsAndUnknownSpellsShowNothing)
{
    // A nonzero column 48 forbids cast animations, and the call reports this with 0. The unknown
    // spell rows below return 1 although nothing is shown, so 1 does not mean that an effect
    // started.
    MonsterRecordTable()[kQuiet].column[48] = 1;
    GetGameObject(other_).monsterId = kQuiet;
    EXPECT_EQ(PresentCast(other_, 2000, kSpell, true), 0);
    for (const int iRow : {0, -1, kSpellRecords, 70000}) {
        EXPECT_EQ(PresentCast(object_, 2000, iRow, true), 1);
        EXPECT_EQ(Running(object_), 0) << iRow;
    }
}

TEST_F(CastPresentation, CasterEffectsAndTheCastingGroupLastUntilTheCastEnds)
{
    SpellRecord& kRow = SpellRecordTable()[kSpell];
    // The phase columns are emptied, so the running count below covers the caster effects alone.
    kRow = {};
    kRow.column[11] = kAuraGroup;
    PresentCast(object_, 2000, kSpell, false);
    for (int i = 0; i < 5; ++i)
        AttachCasterEffect(object_, kGlow);
    EXPECT_EQ(Running(object_), 4) << "at most four caster effects";
    // One call ends the caster effects, takes group 0 off and clears the castingGroup mark.
    EndCastEffects(object_);
    EXPECT_EQ(Running(object_), 0);
    EXPECT_EQ(AttachedEffectGroup(object_, 0), 0);
    EXPECT_EQ(GetGameObject(object_).castingGroup, 0);
}

TEST_F(ObjectEffects, ASiegeEngineWindsUpWaitsForReleaseThenFliesAndLands)
{
    constexpr int kSiegeRow = 40;
    constexpr int kFirstPhaseRecord = 20;  // wind-up, ready, projectile, impact
    // Four consecutive spell effect rows serve the four phases in order, each lasting 500 ms and
    // carrying the name of the firing point node built below.
    for (int i = 0; i < 4; ++i) {
        SpellRecordTable()[kSiegeRow].column[static_cast<std::size_t>(3 + i)] = kFirstPhaseRecord + i;
        SpellEffectRecord& kRecord = SpellEffectRecordTable()[static_cast<std::size_t>(kFirstPhaseRecord + i)];
        kRecord = {};
        kRecord.column[3] = kGlow;
        kRecord.column[5] = 500;
        CopyBounded(kRecord.text, sizeof kRecord.text, "siegepoint_01");
    }
    ObjectRef<NiNode> spEngine = new NiNode;
    spEngine->SetName("catapult");
    ObjectRef<NiNode> spPoint = new NiNode;
    spPoint->SetName("siegepoint_01");
    spEngine->AddChild(spPoint);
    const std::int32_t engine = Figure(kGroundObjectKind, 0);
    GameObject& kEngine = GetGameObject(engine);
    kEngine.modelHandle =
        static_cast<std::int16_t>(CreateItemNodeFromModel(spEngine, 1.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f, false, 0.0f));
    ASSERT_NE(kEngine.modelHandle, 0);
    EXPECT_TRUE(StartSiegeWindUp(engine, kSiegeRow));
    EXPECT_EQ(kEngine.siegeRow, kSiegeRow);
    EXPECT_EQ(kEngine.siegePhase, kSiegeWindUp);
    EXPECT_NE(kEngine.siegeEffect, 0);
    // The timer is moved forward by hand to show that a new order resets it. If 0.4 were kept, the
    // first 0.25 s update below would already end the wind-up.
    kEngine.siegeTimer = 0.4f;
    EXPECT_TRUE(StartSiegeWindUp(engine, kSiegeRow)) << "a new order winds up afresh";
    EXPECT_EQ(kEngine.siegeTimer, 0.0f);
    EXPECT_EQ(CountEffects(), 1) << "the earlier wind-up's effect ended";
    UpdateSiegeFiring(engine, 0.25f);
    EXPECT_EQ(kEngine.siegePhase, kSiegeWindUp);
    UpdateSiegeFiring(engine, 0.25f);
    EXPECT_EQ(kEngine.siegePhase, kSiegeReady) << "after the wind-up's 500 ms";
    // Four seconds pass, eight times the length of the phase's record, so this phase is not ended
    // by time.
    for (int i = 0; i < 8; ++i)
        UpdateSiegeFiring(engine, 0.5f);
    EXPECT_EQ(kEngine.siegePhase, kSiegeReady) << "ready until the release message";

    // The release message: the phase and the flight's length.
    kEngine.siegePhase = kSiegeRelease;
    kEngine.siegeTimer = 0.0f;
    // The release takes 0.25 s, which the single update below uses up; the flight then needs its
    // own full second, given as two updates of 0.5 s.
    kEngine.siegePhaseLength = 0.25f;
    kEngine.siegeFlightLength = 1.0f;
    kEngine.targetX = 300.0f;
    UpdateSiegeFiring(engine, 0.25f);
    EXPECT_EQ(kEngine.siegePhase, kSiegeFlight);
    // The effect of the ready phase is gone by now, and the projectile is kept in a field of its
    // own.
    EXPECT_EQ(kEngine.siegeEffect, 0);
    ASSERT_NE(kEngine.siegeProjectile, 0);
    EXPECT_FALSE(EffectIsHidden(kEngine.siegeProjectile)) << "released at once";
    UpdateSiegeFiring(engine, 0.5f);
    EXPECT_EQ(kEngine.siegePhase, kSiegeFlight);
    UpdateSiegeFiring(engine, 0.5f);
    EXPECT_EQ(kEngine.siegePhase, kSiegeImpact) << "landed after its flight";
    EXPECT_EQ(kEngine.siegeProjectile, 0);
    ASSERT_NE(kEngine.siegeEffect, 0);
    EXPECT_NEAR(GetEffectNode(kEngine.siegeEffect)->m_localTranslate.x, 300.0f, 1e-3f) << "the impact where it landed";

    // During the impact an order is only remembered, and false tells the caller that no wind-up
    // has begun.
    EXPECT_FALSE(StartSiegeWindUp(engine, kSiegeRow)) << "queued while the shot lands";
    EXPECT_EQ(kEngine.siegePhase, kSiegeImpact);
    EXPECT_EQ(kEngine.queuedSiegeRow, kSiegeRow);
    // Half a second ends the impact. The queued order then starts a new wind-up and is used up,
    // where an empty queue would not lead to another shot.
    UpdateSiegeFiring(engine, 0.5f);
    EXPECT_EQ(kEngine.siegePhase, kSiegeWindUp) << "a queued shot winds up again";
    EXPECT_EQ(kEngine.siegeShotQueued, 0);
    // Clearing works in the middle of a wind-up too: the phase returns to idle and the running
    // effect ends with it.
    ClearObjectAttachedEffect(engine);
    EXPECT_EQ(kEngine.siegePhase, kSiegeIdle);
    EXPECT_EQ(kEngine.siegeEffect, 0);
    EXPECT_EQ(CountEffects(), 0);

    for (int i = 0; i < 4; ++i)
        SpellEffectRecordTable()[static_cast<std::size_t>(kFirstPhaseRecord + i)] = {};
    SpellRecordTable()[kSiegeRow] = {};
    // kEngine refers into the object table, so its model handle has to be read before TearDown
    // frees that table.
    ObjectNodeRemove(kEngine.modelHandle);
}

}  // namespace
