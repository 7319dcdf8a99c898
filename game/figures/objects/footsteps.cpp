/*
 * Plays step sounds in time with the walking animation of the player's own object or its mount.
 * The animation time is reduced to a half of the cycle, and a sound can play only when that half
 * differs from the one seen at the previous call. The player's sound then depends on the water
 * around it, the mount's on its model and barding. The last halves live in two file-wide watches,
 * so calls must come often enough to see both halves of a cycle.
 */
#include "game/figures/objects/footsteps.h"

#include "game/figures/animation/animation_templates.h"
#include "game/figures/animation/figure_anim_state.h"
#include "game/figures/appearance/object_look.h"
#include "game/figures/combat/combat_rows.h"
#include "game/figures/objects/object_posture.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/water/water_queries.h"
#include "platform/runtime/crt_rand.h"
#include "sound/system/sound_system.h"

namespace {

// The first of four step sounds under water, wading and submerged.
constexpr int kUnderwaterSteps = 985;
constexpr int kWadingSteps = 994;
constexpr int kSubmergedSteps = 1002;
constexpr int kStepVariants = 4;
constexpr float kStepVolume = 1.0f;
// The step of a creature sound set.
constexpr int kStepColumn = 7;
// Player monsters that make no steps.
constexpr int kFirstSilentMonster = 1883;
constexpr int kLastSilentMonster = 1885;
// A mount model whose steps always sound.
constexpr int kHoofedMountModel = 262;

constexpr Posture kPlayerStepPostures[] = {kWalkPosture,     kSwimPosture,      kRunPosture,
                                           kBackwardPosture, kTurnLeftPosture, kTurnRightPosture};
constexpr Posture kMountStepPostures[] = {kWalkPosture,     kRunPosture,       kBackwardPosture,
                                          kTurnLeftPosture, kTurnRightPosture, kFastRunPosture};

enum class HalfEntered { kNone, kFirst, kSecond };

// Starts in the first half, so an animation that begins there gives no step until it passes the
// middle.
struct HalfCycleWatch {
    bool bSecondHalf = false;
};
HalfCycleWatch g_kPlayerWatch;
HalfCycleWatch g_kMountWatch;

template <std::size_t N>
bool IsOneOf(int iPosture, const Posture (&aePostures)[N])
{
    for (const Posture ePosture : aePostures) {
        if (ePosture == iPosture)
            return true;
    }
    return false;
}

// The frame int(time x rate) within the animation's length A tells the half
// of the cycle.
HalfEntered Watch(HalfCycleWatch& kWatch, const FigureAnimState& kState)
{
    const AnimationTemplate& kTemplate = GetAnimationTemplate(kState.iCurrentId);
    const int iLength = kTemplate.LengthOrDefault();
    // With length 30 and rate 20, time 1.0 gives frame 20, which is past the middle at 15 and so
    // in the second half; time 1.75 gives 35, wrapped to 5, in the first.
    int iFrame = static_cast<int>(kState.fTime * static_cast<float>(kTemplate.RateOrDefault())) % iLength;
    // The remainder keeps the sign of the time, so with length 30 a frame of -5 becomes 25.
    if (iFrame < 0)
        iFrame += iLength;
    const bool bSecondHalf = iFrame >= iLength / 2;
    // However many calls fall within one half, only the first of them reports it.
    if (bSecondHalf == kWatch.bSecondHalf)
        return HalfEntered::kNone;
    kWatch.bSecondHalf = bSecondHalf;
    return bSecondHalf ? HalfEntered::kSecond : HalfEntered::kFirst;
}

void PlayNumberedStep(int iFirst)
{
    // Picks one of four neighbouring sounds: from 994 that is 994 to 997.
    PlaySoundId(iFirst + CrtRand() % kStepVariants, kStepVolume, 0.0f, false, 0, nullptr);
}

void PlayCreatureStep(const GameObject& kObject)
{
    PlayCreatureSound(GetCreatureSoundSet(kObject.monsterId), kStepColumn, 0);
}

bool Rides(const GameObject& kObject)
{
    // The player's own steps are silent if either form of riding holds.
    return kObject.mountId != 0 || (kObject.ridingHorse != 0 && kObject.horseId != 0);
}

void PlayerStep(std::int32_t id, const GameObject& kObject, HalfEntered eHalf)
{
    const PlayerMotion* pkMotion = Session().records.motion;
    const bool bUnderwater = pkMotion && pkMotion->underWater != 0;
    const bool bWading = IsAtWaterSurface(id);
    const bool bSubmerged = GetPlayerSubmersion() != 0;
    // The order decides when several states hold: under water comes before wading, and wading
    // before submerged.
    if (eHalf == HalfEntered::kFirst) {
        if (bUnderwater)
            PlayNumberedStep(kUnderwaterSteps);
        else if (bWading)
            PlayNumberedStep(kWadingSteps);
        else if (bSubmerged)
            PlayNumberedStep(kSubmergedSteps);
        else
            PlayCreatureStep(kObject);
        return;
    }
    // Under water or submerged there is one step per cycle instead of two, even if the player also
    // counts as wading.
    if (bUnderwater || bSubmerged)
        return;
    if (bWading)
        PlayNumberedStep(kWadingSteps);
    else
        PlayCreatureStep(kObject);
}

}  // namespace

void PlayFootsteps(std::int32_t id, int iPosture, const FigureAnimState& kState)
{
    const PlayerState* pkPlayer = Session().records.state;
    if (!pkPlayer)
        return;
    const GameObject& kObject = GetGameObject(id);
    if (id == pkPlayer->ownObjectId) {
        if ((kObject.monsterId >= kFirstSilentMonster && kObject.monsterId <= kLastSilentMonster) || Rides(kObject) ||
            !IsOneOf(iPosture, kPlayerStepPostures))
            return;
        // Reached only after the checks above, so the stored half stays as it was while the player
        // stands still or rides.
        const HalfEntered eHalf = Watch(g_kPlayerWatch, kState);
        if (eHalf != HalfEntered::kNone)
            PlayerStep(id, kObject, eHalf);
        return;
    }
    const int iMount = GetGameObject(pkPlayer->ownObjectId).mountId;
    if (iMount <= 0 || id != iMount || !IsOneOf(iPosture, kMountStepPostures))
        return;
    // A mount sounds once per cycle. The half is tracked before the model is checked, so it stays
    // current for a silent mount as well.
    if (Watch(g_kMountWatch, kState) != HalfEntered::kSecond)
        return;
    // A mount of another model needs both barding and ground under it to be heard.
    if (kObject.nifModel == kHoofedMountModel || (GetObjectLook(id).bardingFlag != 0 && kState.bOnGround))
        PlayCreatureStep(kObject);
}
