/*
 * Chooses and advances the animation of an object's figure, frame by frame.
 * UpdateGameObjectAnimations saves up time for distant objects or places the figure and calls
 * AnimateFrame, which reads the movement, sets the speed and variant inputs, resolves a posture,
 * runs the queue and then plays the current one-shot or the posture's action. lastPosture on the
 * object carries the state between frames: a posture, -1 for a running one-shot or -2 for one just
 * ended. SetAnimationFrame has to run before the objects of a frame, since skipping and the posed
 * count depend on it.
 */
#include "game/figures/objects/object_animation_update.h"

#include <algorithm>
#include <cmath>

#include "game/figures/animation/animation_tables.h"
#include "game/figures/animation/animation_templates.h"
#include "game/figures/animation/figure_anim_state.h"
#include "game/figures/appearance/object_look.h"
#include "game/figures/combat/combat_rows.h"
#include "game/figures/equipment/equipment_anim_state.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/objects/footsteps.h"
#include "game/figures/objects/held_items.h"
#include "game/figures/objects/object_animation.h"
#include "game/figures/objects/object_posture.h"
#include "game/figures/objects/player_distance.h"
#include "game/figures/placement/figure_placement.h"
#include "game/figures/placement/seat_pose.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/water/water_queries.h"
#include "platform/runtime/crt_rand.h"
#include "sound/system/sound_system.h"

namespace {

constexpr int kIdleAction = 8;
constexpr int kDeathAction = 9;
// The fidgets are the consecutive actions 13, 14 and 15; IsFidget and the draw in NextIdlePeriod
// rely on that.
constexpr int kFirstFidget = 13;
constexpr int kLastFidget = 15;
// Played when the underwater or riding variant changes during a one-shot.
constexpr int kVariantChangeAction = 13;
constexpr int kSeatedAction = 110;
constexpr int kMountedActionState = 24;
constexpr int kDefaultRidingAction = 71;
// Actions of the action table that a rider's movement does not cut short.
constexpr int kRiderKeptActions[] = {5, 6};
constexpr float kRiderStillSpeed = 50.0f;
// Kinds that only run what they already play.
constexpr std::int16_t kAdvanceOnlyKinds[] = {kGroundObjectKind, 3, 8};
constexpr std::int16_t kOneShotPlaying = -1;
// Differs from the postures, so the frame after a one-shot starts the posture's action anew even
// if it is the one that ran before.
constexpr std::int16_t kOneShotEnded = -2;
constexpr float kSecondsPerTick = 0.0001f;
constexpr float kOnGroundHeight = 8.0f;
constexpr float kEndedTime = 1000.0f;
constexpr int kLastAnimatedFigureNumber = 500;
constexpr int kHeadingUnits = 4096;
// Above this first horse material a linked figure takes its C variants.
constexpr int kVariantHorseMaterial = 18;
// The model row's walk, backward, run and turn percentages have no known
// columns: read as 0, each posture keeps its table's reference speed.
constexpr int kUnreadScalePercent = 0;

// One frame-rate range with the distances at which the interval grows to 2, 3 and 4.
struct FrameBands {
    int iMinimumFps;
    int aiBands[3];
};
// Sorted from the highest frame rate down, because the first row whose minimum is reached is used.
// The lower the rate, the nearer the player the thinning begins.
constexpr FrameBands kBands[] = {
    {31, {2500, 4000, 7000}}, {21, {1500, 2000, 3000}}, {13, {512, 1024, 5000}}, {5, {250, 512, 1000}},
    {0, {20, 250, 500}},
};

std::uint32_t g_uiFrame = 0;
int g_iFramesPerSecond = 60;
int g_iPosedThisFrame = 0;

// Whether a fidget ran at the last idle period; one memory for all figures.
bool g_bFidgeted = false;

// Null until SetActionStateSetter is called; until then sitting down sets no action state.
ActionStateSetter g_pfnSetActionState = nullptr;

bool IsOwnObject(std::int32_t id)
{
    const PlayerState* pkPlayer = Session().records.state;
    return pkPlayer && pkPlayer->ownObjectId == id;
}

// The mount or horse the object rides; 0 none.
std::int32_t RiddenObject(const GameObject& kObject)
{
    // A mount wins over a horse. A horse id alone is not enough, since an object can have a horse
    // without riding it.
    if (kObject.mountId > 0)
        return kObject.mountId;
    return kObject.ridingHorse != 0 ? static_cast<std::int32_t>(kObject.horseId) : 0;
}

// A figure another object drives: a horse made for a rider or a ridden
// mount.
bool IsLinked(const GameObject& kObject)
{
    return kObject.ownerRiderId != 0 || kObject.riderId != 0;
}

bool IsFidget(int iAction) { return iAction >= kFirstFidget && iAction <= kLastFidget; }

void PlayAnimationSound(const GameObject& kObject, int iAction)
{
    const int iSound = GetAnimationSound(kObject.nifModel, iAction);
    if (iSound != 0)
        PlayCreatureSoundAt(GetCreatureSoundSet(kObject.monsterId), iSound, kObject.x, kObject.y, kObject.z, 0);
}

// Starts the action on the object's own figure; 0 when it has no template.
int StartOnFigure(const GameObject& kObject, int iAction, bool bCombat, AnimRateMode eRateMode)
{
    const int iAnimation = GetFigureAnimationId(kObject.nifModel, iAction, bCombat);
    // The id is returned even without a figure, so 0 tells the caller only that the model has no
    // such animation.
    if (iAnimation != 0 && kObject.figureId != 0)
        GetFigureAnimState(kObject.figureId)->SetAnimation(iAnimation, eRateMode);
    return iAnimation;
}

// At the end of each idle period a playing fidget returns to the idle;
// otherwise, unless one ran last time, one in two draws picks a fidget
// (30%, 15% and 5% for the three), else the idle starts over.
void NextIdlePeriod(std::int32_t id, const GameObject& kObject)
{
    int iAction = kIdleAction;
    if (IsFidget(kObject.baseAction)) {
        // This blocks the draw at the end of the idle that starts now, so a figure on its own
        // plays at least two idle periods between fidgets.
        g_bFidgeted = true;
    } else {
        const int iDraw = CrtRand() % 100;
        // Draws of 0 to 49 keep the idle, 50 to 79 give action 13, 80 to 94 give 14 and 95 to 99
        // give 15.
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
        // The delay is in milliseconds and the frame in tenths of one: a frame of 160 takes off
        // 16.
        kEntry.delayMs -= iDt / 10;
        if (kEntry.delayMs > 0)
            continue;
        // The place is copied and freed before the action plays, because playing can itself change
        // the queue: action 17 in combat drops queued torches. If two entries fall due in one
        // frame, the later place replaces the earlier one.
        const GameObject::QueuedAction kDue = kEntry;
        kEntry = {};
        GameObjectPlayAnimation(id, kDue.action, kDue.combat, kDue.durationMs, kDue.kind);
    }
}

// The object sits down or mounts: the mounted action state.
void EnterSeatedState(std::int32_t id)
{
    if (g_pfnSetActionState)
        g_pfnSetActionState(id, kMountedActionState);
}

// A passenger plays its seat's action, a rider its riding action, when it
// sits down, and again when its idle or seated action is not the one now
// asked for.
void SitOrRide(std::int32_t id, GameObject& kObject)
{
    // lastPosture still holds the value of an earlier frame here, since ApplyPostureAnimation
    // writes it only after this call.
    const bool bEntering = kObject.lastPosture != kSeatedPosture;
    if (kObject.vehicleId != 0) {
        const int iSeatAction = GetSeatPose(id);
        // Once seated, only the base actions 8 and 110 give way to a different seat action.
        const bool bSeatedAction = kObject.baseAction == kIdleAction || kObject.baseAction == kSeatedAction;
        if (bEntering || (bSeatedAction && kObject.baseAction != iSeatAction)) {
            EnterSeatedState(id);
            PlayObjectAction(id, iSeatAction, false, static_cast<int>(AnimRateMode::Fixed));
        }
        // The vehicle comes first, so a passenger does not get a riding action even when it also
        // has a mount or horse.
        return;
    }
    const int iRidingAction = GetRidingAction(id);
    // GetRidingAction gives the idle action when nothing is ridden. Without the second comparison
    // that idle would start again on each frame.
    if (bEntering || (kObject.baseAction == kIdleAction && iRidingAction != kIdleAction)) {
        EnterSeatedState(id);
        PlayObjectAction(id, iRidingAction, false, static_cast<int>(AnimRateMode::MountSpeed));
    }
}

// True when the state's clock crossed the end of a period of its animation.
bool CrossedPeriod(const FigureAnimState& kState, float fBefore)
{
    // Whole periods are compared: with a length of 2 s, a step from 3.9 to 4.1 goes from 1 to 2.
    // The length test comes first to avoid dividing by 0.
    return kState.fLength > 0.0f &&
           static_cast<int>(kState.fTime / kState.fLength) > static_cast<int>(fBefore / kState.fLength);
}

bool StillPlays(const FigureAnimState& kState)
{
    // A clamped animation counts as over at its end, while a looping one plays on past its length.
    return kState.iCurrentId > 0 && !(GetAnimationTemplate(kState.iCurrentId).bClamp && kState.fTime >= kState.fLength);
}

void RunIdle(std::int32_t id, GameObject& kObject, FigureAnimState& kState, float fSeconds)
{
    // On entry the period test is left out, because the clock before the start belonged to another
    // animation.
    if (kObject.lastPosture != kIdlePosture) {
        PlayObjectAction(id, kIdleAction, false, static_cast<int>(AnimRateMode::Fixed));
        kObject.lastPosture = kIdlePosture;
        AdvanceObjectAnimation(id, fSeconds);
        return;
    }
    const float fBefore = kState.fTime;
    AdvanceObjectAnimation(id, fSeconds);
    if (CrossedPeriod(kState, fBefore))
        NextIdlePeriod(id, kObject);
}

// The posture's action starts unless the same posture still plays (a speed
// posture also needs the ground); then the figure advances.
void ApplyPostureAnimation(std::int32_t id, GameObject& kObject, FigureAnimState& kState, const PostureStep& kStep,
                           float fSeconds)
{
    if (kStep.ePosture == kSeatedPosture) {
        SitOrRide(id, kObject);
        kObject.lastPosture = kSeatedPosture;
        AdvanceObjectAnimation(id, fSeconds);
        return;
    }
    if (kStep.ePosture == kIdlePosture) {
        RunIdle(id, kObject, kState, fSeconds);
        return;
    }
    const PostureRate kRate = GetPostureRate(kStep.ePosture);
    // A clamped animation that has reached its end fails StillPlays, so its action starts again
    // although the posture is the same.
    const bool bStays = kStep.ePosture == kObject.lastPosture && StillPlays(kState) &&
                        (kRate.eRateMode != AnimRateMode::Speed || kState.bOnGround);
    if (!bStays) {
        PlayObjectAction(id, kStep.iAction, kStep.bCombat, static_cast<int>(kRate.eRateMode));
        // Postures without limits of their own leave these three values as they are.
        if (kRate.bSetsLimits) {
            kState.iMinV = kRate.iMinimum;
            kState.iMaxV = kRate.iMaximum;
            const int iScaled = kObject.scalePercent * kUnreadScalePercent / 100;
            kState.iReferenceR = iScaled != 0 ? iScaled : kRate.iReferenceSpeed;
        }
        kObject.lastPosture = kStep.ePosture;
    }
    AdvanceObjectAnimation(id, fSeconds);
}

// The turn an object makes towards its target heading: -1 left, 1 right.
int TurnDirection(const GameObject& kObject)
{
    if (kObject.turnRate == 0)
        return 0;
    // Headings wrap at 4096 and the shorter way round counts. From 4000 to 100 the difference is
    // -3900, below -2048, so 4096 is added and the result of 196 is a right turn.
    int iDelta = (kObject.targetHeading - kObject.heading) % kHeadingUnits;
    if (iDelta > kHeadingUnits / 2)
        iDelta -= kHeadingUnits;
    else if (iDelta < -kHeadingUnits / 2)
        iDelta += kHeadingUnits;
    return iDelta > 0 ? 1 : iDelta < 0 ? -1 : 0;
}

// The motion read once for a frame, so that the one-shot cut, the state inputs and the posture all
// work from the same values.
struct FrameMovement {
    MovementInput kInput;
    int iSpeedW = 0;
    int iSpeedV = 0;
    bool bUnderwater = false;
};

FrameMovement ReadMovement(std::int32_t id, GameObject& kObject, int iDt)
{
    FrameMovement kMove;
    MovementInput& kInput = kMove.kInput;
    const PlayerState* pkPlayer = Session().records.state;
    const PlayerMotion* pkMotion = Session().records.motion;
    int iTurn = 0;
    // The player's own figure follows the session's motion record; other objects, or the player
    // without that record, follow the object table.
    if (IsOwnObject(id) && pkMotion) {
        kInput.iMode = pkPlayer->movementMode;
        kInput.fSpeed = pkMotion->speed1;
        iTurn = pkMotion->turnRate > 0 ? 1 : pkMotion->turnRate < 0 ? -1 : 0;
        kMove.bUnderwater = pkMotion->underWater != 0;
    } else {
        kMove.bUnderwater = kObject.swimming != 0;
        // Free height replaces the object's posture only while it is out of the water.
        kInput.iMode = kObject.freeVertical != 0 && !kMove.bUnderwater ? kFreeHeightMode : kObject.posture;
        kInput.fSpeed = kObject.speed;
        iTurn = TurnDirection(kObject);
        // Counted down in milliseconds and held at 0: with 10 left, a 16 ms frame gives 0. Because
        // of this write, ReadMovement must run just once per animated frame.
        kObject.snapDelay = static_cast<std::int16_t>(std::max(0, kObject.snapDelay - iDt / 10));
        kInput.iCountdownMs = kObject.snapDelay;
    }
    // Set last, so that being seated replaces the mode from either path above. mountId is tested
    // on its own as well, since a negative one names no ridden object but still seats this one.
    if (RiddenObject(kObject) != 0 || kObject.mountId != 0 || kObject.vehicleId != 0)
        kInput.iMode = kSeatedMode;
    kInput.bTurnLeft = iTurn < 0;
    kInput.bTurnRight = iTurn > 0;
    kInput.bWeaponsDrawn = kObject.combatStance != 0;
    kInput.bSpecialStand = kObject.displayState == 2;
    kInput.bSubmergedCreature = kObject.kind == kCreatureKind && !kMove.bUnderwater && IsSubmerged(id);
    kInput.bFastRunAllowed = kObject.specialModel != 0 && !kMove.bUnderwater;
    // The cast cuts the fraction off towards 0, so 0.9 counts as no speed.
    kMove.iSpeedW = static_cast<int>(kInput.fSpeed);
    kMove.iSpeedV = kMove.iSpeedW;
    return kMove;
}

// A rider's one-shot ends when it moves or turns, unless it is one of the
// action table's kept actions.
void CutRidersOneShot(std::int32_t id, const GameObject& kObject, const MovementInput& kInput)
{
    if (RiddenObject(kObject) == 0 || kObject.lastPosture != kOneShotPlaying)
        return;
    // Speeds up to 50 in either direction count as standing still.
    if (std::fabs(kInput.fSpeed) <= kRiderStillSpeed && !kInput.bTurnLeft && !kInput.bTurnRight)
        return;
    for (const int iKept : kRiderKeptActions) {
        // The same numbers from the combat table are not kept.
        if (kObject.baseAction == iKept && kObject.baseActionCombat == 0)
            return;
    }
    // Only the clock is moved; AnimateFrame then finds the time used up and closes the one-shot.
    EndCurrentAction(id);
}

// Speed inputs and variant flags; a changed underwater or riding variant
// restarts the base action (or ends a one-shot).
void SetStateInputs(std::int32_t id, GameObject& kObject, FigureAnimState& kState, const FrameMovement& kMove)
{
    const std::int32_t iRidden = RiddenObject(kObject);
    // On a mount the mount's own speed is used, on a horse the rider's, and on foot 0.
    if (kObject.mountId > 0)
        kState.fSpeedS = GetGameObject(kObject.mountId).speed;
    else
        kState.fSpeedS = iRidden != 0 ? kObject.speed : 0.0f;
    kState.SetSpeedInputs(kMove.iSpeedW, kMove.iSpeedV);
    // AnimateFrame compares the riding and underwater flags with copies it took before this call,
    // so they must not be written earlier in the frame.
    kState.bVariantB = iRidden != 0;
    kState.bVariantC1 = IsLinked(kObject);
    kState.bVariantC2 = GetObjectLook(id).horseMaterial1 > kVariantHorseMaterial;
    kState.bVariantA = kMove.bUnderwater;
    // A linked figure keeps the ground flag it has; its own height is not tested here.
    if (!IsLinked(kObject))
        kState.bOnGround = IsOnGroundForAnimation(id);
}

void RestartForVariant(std::int32_t id, GameObject& kObject, const FigureAnimState& kState)
{
    const int iRateMode = static_cast<int>(kState.eRateMode);
    if (kObject.lastPosture == kOneShotPlaying) {
        // The one-shot is not resumed in the new variant: action 13 takes over the figure and its
        // clock goes straight to the end, so the one-shot counts as over.
        PlayObjectAction(id, kVariantChangeAction, false, iRateMode);
        EndCurrentAction(id);
        return;
    }
    // lastPosture is left alone, so the posture code goes on with the restarted action.
    PlayObjectAction(id, kObject.baseAction, kObject.baseActionCombat != 0, iRateMode);
}

bool AdvancesOnly(const GameObject& kObject)
{
    return std::find(std::begin(kAdvanceOnlyKinds), std::end(kAdvanceOnlyKinds), kObject.kind) !=
           std::end(kAdvanceOnlyKinds);
}

bool SkipsFrame(std::int32_t id, const GameObject& kObject)
{
    // Large objects and those with free height are animated on each frame, however far away.
    if (kObject.largeObject != 0 || kObject.freeVertical != 0)
        return false;
    const int iInterval = AnimationFrameInterval(DistanceFromPlayer(kObject), g_iFramesPerSecond);
    const auto uiInterval = static_cast<std::uint32_t>(iInterval);
    // The id spreads the objects over the frames. With an interval of 3, id 7 has remainder 1, so
    // it runs on frame 100 and skips 101 and 102.
    return iInterval > 1 && g_uiFrame % uiInterval != static_cast<std::uint32_t>(id) % uiInterval;
}

// Everything after the frame-skip test; the caller poses the figure.
void AnimateFrame(std::int32_t id, GameObject& kObject, FigureAnimState& kState, int iTicks)
{
    const float fSeconds = static_cast<float>(iTicks) * kSecondsPerTick;
    if (AdvancesOnly(kObject)) {
        AdvanceObjectAnimation(id, fSeconds);
        return;
    }
    if (kObject.kind == kCorpseKind || kObject.posture == kDeadPosture || kObject.dead != 0) {
        // Starts the death action once; SetObjectDead has already set lastPosture when it was the
        // cause.
        if (kObject.lastPosture != kDeadPosture) {
            PlayObjectAction(id, kDeathAction, false, 0);
            kObject.lastPosture = kDeadPosture;
        }
        AdvanceObjectAnimation(id, fSeconds);
        return;
    }
    const FrameMovement kMove = ReadMovement(id, kObject, iTicks);
    CutRidersOneShot(id, kObject, kMove.kInput);
    // Both flags are saved before SetStateInputs overwrites them, as the change between the two is
    // what calls for a restart.
    const bool bWasA = kState.bVariantA;
    const bool bWasB = kState.bVariantB;
    SetStateInputs(id, kObject, kState, kMove);
    // A model number outside 1 to 500 stops here, with its inputs set but no action chosen or
    // advanced.
    if (kObject.nifModel < 1 || kObject.nifModel > kLastAnimatedFigureNumber)
        return;
    if (kState.bVariantA != bWasA || kState.bVariantB != bWasB) {
        kState.bRestart = true;
        RestartForVariant(id, kObject, kState);
    }
    const PostureStep kStep = ResolvePosture(kMove.kInput, kObject);
    // Running the queue before the one-shot test lets an action that falls due now play in this
    // frame, in place of a one-shot still running.
    RunQueuedActions(id, kObject, iTicks);
    if (kObject.lastPosture == kOneShotPlaying) {
        if (kState.fTime < OneShotLength(kObject, kState)) {
            AdvanceObjectAnimation(id, fSeconds);
            return;
        }
        // The figure is not advanced on this frame; the next one starts the posture's action.
        kObject.lastPosture = kOneShotEnded;
        // The torch is shown only as long as the one-shot that brought it out.
        if (kObject.torch != 0) {
            DetachTorch(id);
            kObject.torch = 0;
        }
        return;
    }
    // A linked figure is given its actions by its rider through PlayObjectAction; a posture of its
    // own would overwrite them.
    if (IsLinked(kObject))
        AdvanceObjectAnimation(id, fSeconds);
    else
        ApplyPostureAnimation(id, kObject, kState, kStep, fSeconds);
    // Not reached while a one-shot runs, so no footstep sounds during one.
    PlayFootsteps(id, kStep.ePosture, kState);
}

}  // namespace

void SetActionStateSetter(ActionStateSetter setter) { g_pfnSetActionState = setter; }

float OneShotLength(const GameObject& kObject, const FigureAnimState& kState)
{
    if (kObject.oneShotSeconds > 0.0f)
        return kObject.oneShotSeconds;
    const AnimationTemplate& kTemplate = GetAnimationTemplate(kState.iCurrentId);
    // Length over rate gives seconds: 45 at a rate of 30 is 1.5.
    return static_cast<float>(kTemplate.LengthOrDefault()) / static_cast<float>(kTemplate.RateOrDefault());
}

int AnimationFrameInterval(int iDistance, int iFramesPerSecond)
{
    // At 25 frames per second the row with minimum 21 is used: distance 1800 is past 1500 but
    // below 2000, so the interval is 2.
    for (const FrameBands& kBand : kBands) {
        if (iFramesPerSecond < kBand.iMinimumFps)
            continue;
        if (iDistance < kBand.aiBands[0])
            return 1;
        if (iDistance < kBand.aiBands[1])
            return 2;
        return iDistance < kBand.aiBands[2] ? 3 : 4;
    }
    // Reached only with a negative frame rate, since the last row takes 0 and up.
    return 1;
}

void SetAnimationFrame(std::uint32_t uiFrame, int iFramesPerSecond)
{
    g_uiFrame = uiFrame;
    g_iFramesPerSecond = iFramesPerSecond;
    g_iPosedThisFrame = 0;
}

int FiguresPosedThisFrame()
{
    return g_iPosedThisFrame;
}

void PlayObjectAction(std::int32_t id, int iAction, bool bCombat, int iRateMode)
{
    GameObject& kObject = GetGameObject(id);
    const auto eRateMode = static_cast<AnimRateMode>(iRateMode);
    // Stored even if the model has no animation for the action, so later tests of the base action
    // see what was asked for.
    kObject.baseAction = static_cast<std::int16_t>(iAction);
    kObject.baseActionCombat = bCombat ? 1 : 0;
    const int iAnimation = StartOnFigure(kObject, iAction, bCombat, eRateMode);
    if (iAnimation == 0)
        return;
    // The ridden object plays the same action from its own model's table, and the sound comes from
    // it instead of from the rider.
    if (const std::int32_t iRidden = RiddenObject(kObject); iRidden != 0) {
        const GameObject& kMount = GetGameObject(iRidden);
        StartOnFigure(kMount, iAction, bCombat, eRateMode);
        PlayAnimationSound(kMount, iAction);
    } else {
        PlayAnimationSound(kObject, iAction);
    }
    // The equipment gets the animation id found for this object's model, not the action number.
    FigurePlayEquipmentAction(kObject.figureId, iAnimation);
}

void UpdateGameObjectAnimations(std::int32_t id, int iDt, int iQuality)
{
    GameObject& kObject = GetGameObject(id);
    if (kObject.figureId == 0)
        return;
    // Skipped time is saved and handed over later, so the animation keeps its speed: with an
    // interval of 3 and frames of 160 ticks, the third one runs 480.
    if (SkipsFrame(id, kObject)) {
        kObject.animAccumulator += iDt;
    } else {
        const int iTicks = iDt + kObject.animAccumulator;
        kObject.animAccumulator = 0;
        // A skipped frame does not come here, so the figure is moved only on the frames that also
        // animate it.
        PlaceFigure(kObject.figureId, kObject.x, kObject.y, kObject.z, kObject.heading, 0.0f,
                    static_cast<int>(kObject.heightAboveFloor));
        AnimateFrame(id, kObject, *GetFigureAnimState(kObject.figureId), iTicks);
    }
    // At quality 2 a skipped figure is posed as well, with its clock unchanged; other values do no
    // posing here.
    if (iQuality == 2)
        PoseObjectFigure(id);
}

void AdvanceObjectAnimation(std::int32_t id, float fSeconds)
{
    const GameObject& kObject = GetGameObject(id);
    if (kObject.figureId == 0)
        return;
    GetFigureAnimState(kObject.figureId)->Advance(fSeconds);
    // The same step is used for both, so the equipment keeps time with the figure.
    FigureAdvanceEquipmentAnimations(kObject.figureId, fSeconds);
}

void EndCurrentAction(std::int32_t id)
{
    const GameObject& kObject = GetGameObject(id);
    if (kObject.figureId != 0)
        GetFigureAnimState(kObject.figureId)->fTime = kEndedTime;
}

void PoseObjectFigure(std::int32_t id)
{
    const GameObject& kObject = GetGameObject(id);
    if (kObject.figureId == 0)
        return;
    GetFigureAnimState(kObject.figureId)->ApplyPose();
    // Counted after the figure test, so objects without a figure do not add to the total.
    ++g_iPosedThisFrame;
}

void ResetAnimElapsed(std::int32_t id)
{
    const GameObject& kObject = GetGameObject(id);
    if (kObject.figureId != 0)
        GetFigureAnimState(kObject.figureId)->fElapsed = 0.0f;
}

bool IsOnGroundForAnimation(std::int32_t id)
{
    const GameObject& kObject = GetGameObject(id);
    // A height of exactly 8 still counts as ground, and on a water structure the height does not
    // matter.
    return kObject.heightAboveFloor <= kOnGroundHeight || kObject.onWaterStructure != 0;
}

int GetRidingAction(std::int32_t id)
{
    return RiddenObject(GetGameObject(id)) != 0 ? kDefaultRidingAction : kIdleAction;
}
