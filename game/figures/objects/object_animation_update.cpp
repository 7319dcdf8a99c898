#include "game/figures/objects/object_animation_update.h"

#include "game/figures/animation/animation_tables.h"
#include "game/figures/animation/animation_templates.h"
#include "game/figures/animation/figure_anim_state.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/objects/held_item_rows.h"
#include "game/figures/objects/held_items.h"
#include "game/figures/objects/object_animation.h"
#include "game/figures/objects/player_distance.h"
#include "game/figures/placement/figure_placement.h"
#include "game/figures/placement/seat_pose.h"
#include "game/objects/table/game_object_table.h"
#include "platform/runtime/crt_rand.h"

namespace {

// Postures of the animation update and the actions they play.
enum Posture : std::int16_t {
    kWalkPosture = 0,
    kRunPosture = 8,
    kIdlePosture = 9,
    kDeadPosture = 11,
    kBackwardPosture = 12,
    kCombatPosture = 22,  // standing with weapons drawn
    kSeatedPosture = 24,  // on a vehicle seat
};
constexpr int kWalkAction = 0;
constexpr int kBackwardAction = 1;
constexpr int kRunAction = 2;
constexpr int kIdleAction = 8;
constexpr int kDeathAction = 9;
constexpr int kFirstFidget = 13;
constexpr int kLastFidget = 15;
// Kinds that only run what they already play.
constexpr std::int16_t kAdvanceOnlyKinds[] = {kGroundObjectKind, 3, 8};
constexpr std::int16_t kOneShotPlaying = -1;
constexpr std::int16_t kOneShotEnded = -2;
constexpr float kRunSpeed = 86.0f;
constexpr float kSecondsPerTick = 0.0001f;
constexpr float kOnGroundHeight = 8.0f;

struct FrameBands {
    int iMinimumFps;
    int aiBands[3];
};
constexpr FrameBands kBands[] = {
    {31, {2500, 4000, 7000}}, {21, {1500, 2000, 3000}}, {13, {512, 1024, 5000}}, {5, {250, 512, 1000}},
    {0, {20, 250, 500}},
};

std::uint32_t g_uiFrame = 0;
int g_iFramesPerSecond = 60;

// Whether a fidget ran at the last idle period; one memory for all figures.
bool g_bFidgeted = false;

struct PostureStep {
    Posture ePosture;
    int iAction;
    AnimRateMode eRateMode;
    int iReferenceSpeed;
    int iMinimum;
    int iMaximum;
    bool bCombat = false;
};

// The combat stance of the weapon kind in the right active held slot, else
// the left; the unarmed stance without either.
int CombatStanceAction(const GameObject& kObject)
{
    struct KindAction {
        int iWeaponKind;
        int iAction;
    };
    constexpr KindAction kStances[] = {{2, 5}, {3, 6}, {4, 14}, {5, 7}, {6, 21}, {13, 104}, {14, 113}};
    constexpr int kUnarmedStance = 4;
    int iKind = 0;
    for (const int iSlot : {kObject.activeSlotA, kObject.activeSlotB}) {
        if (iSlot < 0 || iSlot >= kHeldSlots || kObject.heldItems[iSlot] == 0)
            continue;
        iKind = GetHeldItemRow(kObject.heldItems[iSlot]).weaponKind;
        break;
    }
    for (const KindAction& kStance : kStances) {
        if (kStance.iWeaponKind == iKind)
            return kStance.iAction;
    }
    return kUnarmedStance;
}

PostureStep ResolvePosture(const GameObject& kObject)
{
    if (kObject.speed >= kRunSpeed)
        return {kRunPosture, kRunAction, AnimRateMode::Speed, 150, 50, 300};
    if (kObject.speed > 0.0f)
        return {kWalkPosture, kWalkAction, AnimRateMode::Speed, 75, 50, 99999};
    if (kObject.speed < 0.0f)
        return {kBackwardPosture, kBackwardAction, AnimRateMode::Speed, 75, -99999, -50};
    if (kObject.combatStance != 0)
        return {kCombatPosture, CombatStanceAction(kObject), AnimRateMode::Fixed, 0, -99999, 99999, true};
    return {kIdlePosture, kIdleAction, AnimRateMode::Fixed, 0, -99999, 99999};
}

bool IsFidget(int iAction) { return iAction >= kFirstFidget && iAction <= kLastFidget; }

// At the end of each idle period a playing fidget returns to the idle;
// otherwise, unless one ran last time, one in two draws picks a fidget
// (30%, 15% and 5% for the three), else the idle starts over.
void NextIdlePeriod(std::int32_t id, const GameObject& kObject)
{
    int iAction = kIdleAction;
    if (IsFidget(kObject.baseAction)) {
        g_bFidgeted = true;
    } else {
        const int iDraw = CrtRand() % 100;
        if (!g_bFidgeted && iDraw >= 50)
            iAction = iDraw < 80 ? kFirstFidget : iDraw < 95 ? kFirstFidget + 1 : kLastFidget;
        g_bFidgeted = iAction != kIdleAction;
    }
    PlayObjectAction(id, iAction, false, static_cast<int>(AnimRateMode::Fixed));
}

// Queued actions count down by the frame; one that reaches its time plays.
void RunQueuedActions(std::int32_t id, GameObject& kObject, int iDt)
{
    for (GameObject::QueuedAction& kEntry : kObject.queuedActions) {
        if (kEntry.delayMs == 0)
            continue;
        kEntry.delayMs -= iDt / 10;
        if (kEntry.delayMs > 0)
            continue;
        const GameObject::QueuedAction kDue = kEntry;
        kEntry = {};
        GameObjectPlayAnimation(id, kDue.action, kDue.combat, kDue.durationMs, kDue.kind);
    }
}

// A passenger plays its seat's action when it sits down, and again when its
// idle or seated action is not the one its seat now asks for.
void SitOnSeat(std::int32_t id, GameObject& kObject)
{
    const int iSeatAction = GetSeatPose(id);
    const bool bSeatedAction = kObject.baseAction == kCoveredSeatPose || kObject.baseAction == kUncoveredSeatPose;
    if (kObject.lastPosture != kSeatedPosture || (bSeatedAction && kObject.baseAction != iSeatAction))
        PlayObjectAction(id, iSeatAction, false, static_cast<int>(AnimRateMode::Fixed));
    kObject.lastPosture = kSeatedPosture;
}

void Advance(FigureAnimState& kState, float fSeconds, int iQuality)
{
    kState.Advance(fSeconds);
    if (iQuality == 2)
        kState.ApplyPose();
}

// True when the state's clock crossed the end of a period of its animation.
bool CrossedPeriod(const FigureAnimState& kState, float fBefore)
{
    return kState.fLength > 0.0f &&
           static_cast<int>(kState.fTime / kState.fLength) > static_cast<int>(fBefore / kState.fLength);
}

bool AdvancesOnly(const GameObject& kObject)
{
    for (const std::int16_t iKind : kAdvanceOnlyKinds) {
        if (kObject.kind == iKind)
            return true;
    }
    return false;
}

}  // namespace

float OneShotLength(const GameObject& kObject, const FigureAnimState& kState)
{
    if (kObject.oneShotSeconds > 0.0f)
        return kObject.oneShotSeconds;
    const AnimationTemplate& kTemplate = GetAnimationTemplate(kState.iCurrentId);
    return static_cast<float>(kTemplate.LengthOrDefault()) / static_cast<float>(kTemplate.RateOrDefault());
}

int AnimationFrameInterval(int iDistance, int iFramesPerSecond)
{
    for (const FrameBands& kBand : kBands) {
        if (iFramesPerSecond < kBand.iMinimumFps)
            continue;
        if (iDistance < kBand.aiBands[0])
            return 1;
        if (iDistance < kBand.aiBands[1])
            return 2;
        return iDistance < kBand.aiBands[2] ? 3 : 4;
    }
    return 1;
}

void SetAnimationFrame(std::uint32_t uiFrame, int iFramesPerSecond)
{
    g_uiFrame = uiFrame;
    g_iFramesPerSecond = iFramesPerSecond;
}

void PlayObjectAction(std::int32_t id, int iAction, bool bCombat, int iRateMode)
{
    GameObject& kObject = GetGameObject(id);
    const int iAnimation = GetFigureAnimationId(kObject.nifModel, iAction, bCombat);
    kObject.baseAction = static_cast<std::int16_t>(iAction);
    kObject.baseActionCombat = bCombat ? 1 : 0;
    if (iAnimation == 0 || kObject.figureId == 0)
        return;
    GetFigureAnimState(kObject.figureId)->SetAnimation(iAnimation, static_cast<AnimRateMode>(iRateMode));
}

void UpdateGameObjectAnimations(std::int32_t id, int iDt, int iQuality)
{
    GameObject& kObject = GetGameObject(id);
    if (kObject.figureId == 0)
        return;
    const int iInterval = AnimationFrameInterval(DistanceFromPlayer(kObject), g_iFramesPerSecond);
    if (iInterval > 1 && g_uiFrame % static_cast<std::uint32_t>(iInterval) !=
                             static_cast<std::uint32_t>(id) % static_cast<std::uint32_t>(iInterval)) {
        kObject.animAccumulator += iDt;
        return;
    }
    const int iTicks = iDt + kObject.animAccumulator;
    const float fSeconds = static_cast<float>(iTicks) * kSecondsPerTick;
    kObject.animAccumulator = 0;
    FigureAnimState& kState = *GetFigureAnimState(kObject.figureId);
    PlaceFigure(kObject.figureId, kObject.x, kObject.y, kObject.z, kObject.heading, 0.0f,
                static_cast<int>(kObject.heightAboveFloor));
    if (AdvancesOnly(kObject)) {
        Advance(kState, fSeconds, iQuality);
        return;
    }
    if (kObject.kind == kCorpseKind || kObject.posture == kDeadPosture || kObject.dead != 0) {
        if (kObject.lastPosture != kDeadPosture) {
            PlayObjectAction(id, kDeathAction, false, 0);
            kObject.lastPosture = kDeadPosture;
        }
        Advance(kState, fSeconds, iQuality);
        return;
    }
    RunQueuedActions(id, kObject, iTicks);
    if (kObject.lastPosture == kOneShotPlaying) {
        if (kState.fTime < OneShotLength(kObject, kState)) {
            Advance(kState, fSeconds, iQuality);
            return;
        }
        kObject.lastPosture = kOneShotEnded;
        if (kObject.torch != 0) {
            DetachTorch(id);
            kObject.torch = 0;
        }
        return;
    }
    if (kObject.vehicleId > 0) {
        SitOnSeat(id, kObject);
        Advance(kState, fSeconds, iQuality);
        return;
    }
    const PostureStep kStep = ResolvePosture(kObject);
    const auto iSpeed = static_cast<int>(kObject.speed);
    kState.iMinV = kStep.iMinimum;
    kState.iMaxV = kStep.iMaximum;
    kState.iReferenceR = kStep.iReferenceSpeed;
    kState.bOnGround = kObject.heightAboveFloor <= kOnGroundHeight;
    kState.SetSpeedInputs(iSpeed, iSpeed);
    const bool bStays = kStep.ePosture == kObject.lastPosture;
    if (!bStays) {
        PlayObjectAction(id, kStep.iAction, kStep.bCombat, static_cast<int>(kStep.eRateMode));
        kObject.lastPosture = kStep.ePosture;
    }
    const float fBefore = kState.fTime;
    Advance(kState, fSeconds, iQuality);
    if (bStays && kStep.ePosture == kIdlePosture && CrossedPeriod(kState, fBefore))
        NextIdlePeriod(id, kObject);
}
