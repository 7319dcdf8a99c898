/*
 * Runs one frame of animation for a ground object's node. A node without action animations only
 * moves its one-shot clock. An animated node first gets its action, either the one requested on
 * the object or the one chosen from its speed and the playing record; then its moving sound is
 * kept up, and last its clock is advanced. The travel time left on the object is shared between
 * steps: the change from action 3 to 2 shortens it, and the advance of action 2 uses it up.
 */
#include "game/figures/objects/ground_object_animation.h"

#include <algorithm>

#include "game/figures/combat/combat_rows.h"
#include "game/figures/effects/siege_firing.h"
#include "game/figures/equipment/object_node_animation.h"
#include "game/figures/equipment/object_nodes.h"
#include "game/state/table/game_object_table.h"
#include "sound/system/sound_system.h"

namespace {

// Actions of an animated ground object.
enum GroundAction : int {
    kRestAction = 0,
    kMoveAction = 1,
    kArriveAction = 2,
    kSetOffAction = 3,
};
// Columns of the object row's sound set.
constexpr int kMovingSoundColumn = 1;
constexpr int kArriveSoundColumn = 3;
// An object with a fourth action moves its animation at this share of the
// frame time.
constexpr float kFourthActionPace = 0.15f;
// A 16 ms frame arrives as 160 ticks and becomes 0.016 seconds.
constexpr float kSecondsPerTick = 0.0001f;

void PlayOnNode(GameObject& kObject, int iNode, int iAction)
{
    ObjectNodePlayAction(iNode, iAction);
    if (iAction == kArriveAction && ObjectNodeGetAnimationLength(iNode) > 0.0f)
        PlayWeaponSoundAt(GetWeaponSoundSet(kObject.objectRow), kArriveSoundColumn, kObject.x, kObject.y, kObject.z, 0);
}

void RunOneShot(GameObject& kObject, float fSeconds)
{
    // The one-shot time is also the running flag, so a one-shot has to be started with a time
    // above 0.
    if (kObject.groundOneShotTime <= 0.0f)
        return;
    // The node is given the total time played, held at the end so that the last moment is still
    // shown before the time drops to 0. With 0.95 s played of 1.0 s and a 0.1 s frame it gets 1.0.
    const float fTime = std::min(kObject.groundOneShotTime + fSeconds, kObject.oneShotSeconds);
    ObjectNodeAdvance(kObject.modelHandle, fTime);
    kObject.groundOneShotTime = fTime >= kObject.oneShotSeconds ? 0.0f : fTime;
}

// The action the node should play this frame; the playing action 3 hands
// over to 2 when it ends, taking its length off the travel time.
int WantedAction(GameObject& kObject, const NiObjectExtraData& kRecord)
{
    // Movement in either direction wins over an action 2 or 3 that is still playing.
    if (kObject.speed != 0.0f)
        return kMoveAction;
    const bool bDone = ObjectExtraData::IsDone(&kRecord);
    if (kRecord.iCurrentAction == kSetOffAction) {
        if (!bDone)
            return kSetOffAction;
        // With 2.0 s of travel and an action 3 of 0.5 s, 1.5 s are left for action 2 to fill. At 0
        // action 2 plays at its normal rate.
        kObject.groundTravelSeconds = std::max(0.0f, kObject.groundTravelSeconds - kRecord.fLength);
        return kArriveAction;
    }
    if (kRecord.iCurrentAction == kArriveAction && !bDone)
        return kArriveAction;
    return kRestAction;
}

void KeepMovingSound(std::int32_t id, GameObject& kObject, bool bMoving)
{
    if (!bMoving) {
        if (kObject.movingSound != 0)
            StopSound(kObject.movingSound);
        // A zero handle makes the next movement start a new sound.
        kObject.movingSound = 0;
        return;
    }
    if (kObject.movingSound == 0)
        kObject.movingSound = PlayWeaponSoundAt(GetWeaponSoundSet(kObject.objectRow), kMovingSoundColumn, kObject.x,
                                                kObject.y, kObject.z, 0);
    else
        SetSoundPosition(kObject.movingSound, kObject.x, kObject.y, kObject.z);
    ClearObjectAttachedEffect(id);
}

// Action 2 with travel time left plays at the rate that ends it with the
// travel.
float StretchedSeconds(GameObject& kObject, const NiObjectExtraData& kRecord, float fSeconds)
{
    if (kRecord.iCurrentAction != kArriveAction || kObject.groundTravelSeconds <= 0.0f)
        return fSeconds;
    const float fLeft = std::max(0.0f, kRecord.fLength - kRecord.fTime);
    // With 1 s of animation and 2 s of travel left, a 0.1 s frame moves the clock by 0.05 s, so
    // both run out together.
    const float fScaled = fSeconds * fLeft / kObject.groundTravelSeconds;
    kObject.groundTravelSeconds = std::max(0.0f, kObject.groundTravelSeconds - fSeconds);
    return fScaled;
}

}  // namespace

void UpdateGroundObjectAnimation(std::int32_t id, int iDt)
{
    GameObject& kObject = GetGameObject(id);
    if (kObject.kind != kGroundObjectKind || kObject.modelHandle == 0)
        return;
    const int iNode = kObject.modelHandle;
    float fSeconds = static_cast<float>(iDt) * kSecondsPerTick;
    if (!kObject.groundAnimated) {
        RunOneShot(kObject, fSeconds);
        return;
    }
    const NiObjectExtraData* pkRecord = GetObjectExtraData(GetObjectNodeModel(iNode));
    if (!pkRecord)
        return;
    const bool bMoving = kObject.speed != 0.0f;
    if (kObject.groundRequestedAction == kArriveAction || kObject.groundRequestedAction == kSetOffAction) {
        PlayOnNode(kObject, iNode, kObject.groundRequestedAction);
        // The request is used up at once; from the next frame on WantedAction decides whether the
        // action runs on.
        kObject.groundRequestedAction = 0;
    } else {
        const int iWanted = WantedAction(kObject, *pkRecord);
        // Playing only on a change keeps the arrival sound from repeating while action 2 lasts.
        if (iWanted != pkRecord->iCurrentAction)
            PlayOnNode(kObject, iNode, iWanted);
    }
    KeepMovingSound(id, kObject, bMoving);
    if (bMoving && kObject.groundFourthAction)
        fSeconds *= kFourthActionPace;
    ObjectNodeAdvanceAnimation(iNode, StretchedSeconds(kObject, *pkRecord, fSeconds));
}
