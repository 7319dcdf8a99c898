/*
 * Runs a channelled effect whose whole state lives in the caster's GameObject. StartChannelEffect
 * copies the row into it, UpdateChannelEffect counts down the remaining time and launches a pulse
 * whenever the pulse timer runs out, and EndChannelEffect clears the state again. Pulses are
 * ordinary timed effects on the target, so ending the channel does not end one already in flight.
 */
#include "game/play/effects/channel_effects.h"

#include <cmath>

#include "game/figures/objects/object_animation.h"
#include "game/play/effects/object_effect_groups.h"
#include "game/play/effects/timed_effects.h"
#include "game/state/records/record_accessors.h"
#include "game/state/table/game_object_table.h"

namespace {

constexpr int kTargetGroup = 1;
// The animation kind of the channel's loop.
constexpr int kChannelAnimationKind = 1;

// A pulse flies from the caster to the target over its travel time.
void LaunchPulse(int caster, const GameObject& kCaster)
{
    const GameObject& kTarget = GetGameObject(kCaster.channelTarget);
    const float dx = kTarget.x - kCaster.x;
    const float dy = kTarget.y - kCaster.y;
    const float dz = kTarget.z - kCaster.z;
    // A speed of 0 counts as 1 to avoid a division by zero. At speed 300 a distance of 600 gives
    // 600 / 300 * 1000 = 2000 ms.
    const float fSpeed = kCaster.channelSpeed != 0 ? static_cast<float>(kCaster.channelSpeed) : 1.0f;
    const int iTravelMs = static_cast<int>(std::sqrt(dx * dx + dy * dy + dz * dz) / fSpeed * 1000.0f);
    if (kCaster.channelEffect < 1 || kCaster.channelEffect >= kSpellEffectRecords)
        return;
    // The target hosts the pulse and the caster is the point it travels from, so the caster is
    // passed as targetObject.
    TimedEffectRequest kRequest =
        SpellEffectRequest(GetSpellEffectRecord(kCaster.channelEffect), kCaster.channelTarget, caster, 0);
    kRequest.source = caster;
    kRequest.durationMs = iTravelMs;
    AddObjectEffect(kRequest);
}

}  // namespace

void StartChannelEffect(int caster, int target, const ChannelRow& row)
{
    GameObject& kCaster = GetGameObject(caster);
    // Restarting with the same effect keeps the pulse timer, so a refresh does not fire an early
    // pulse.
    if (kCaster.channelEffect != row.effect)
        kCaster.channelPulseTimer = 0.0f;
    kCaster.channelEffect = static_cast<std::int16_t>(row.effect);
    kCaster.channelSpeed = static_cast<std::uint16_t>(row.speed);
    kCaster.channelInterval = static_cast<std::uint16_t>(row.intervalMs);
    kCaster.channelTarget = static_cast<std::uint16_t>(target);
    kCaster.channelLeft = static_cast<float>(row.durationMs) / 1000.0f;
    kCaster.channelActive = 1;
    // A group already applied to this slot of the target is left in place.
    if (row.targetGroup != 0 && AttachedEffectGroup(target, kTargetGroup) == 0)
        ApplyEffectGroup(row.targetGroup, target, kTargetGroup);
}

void EndChannelEffect(int caster)
{
    GameObject& kCaster = GetGameObject(caster);
    // The target's group has to be removed before channelTarget is cleared below.
    if (kCaster.channelActive != 0) {
        RemoveObjectEffectGroup(kCastingEffectGroup, caster);
        GameObjectStopAnimation(caster, kChannelAnimationKind);
        RemoveObjectEffectGroup(kTargetGroup, kCaster.channelTarget);
    }
    kCaster.channelActive = 0;
    kCaster.channelEffect = 0;
    kCaster.channelSpeed = 0;
    kCaster.channelInterval = 0;
    kCaster.channelTarget = 0;
    kCaster.channelLeft = 0.0f;
    kCaster.channelPulseTimer = 0.0f;
}

void UpdateChannelEffect(int caster, float dt)
{
    GameObject& kCaster = GetGameObject(caster);
    if (kCaster.channelEffect == 0)
        return;
    kCaster.channelLeft -= dt;
    if (kCaster.channelLeft < 0.0f) {
        EndChannelEffect(caster);
        return;
    }
    kCaster.channelPulseTimer -= dt;
    if (kCaster.channelPulseTimer <= 0.0f) {
        // An interval of 500 makes the next pulse due in 0.5 seconds.
        kCaster.channelPulseTimer = static_cast<float>(kCaster.channelInterval) / 1000.0f;
        LaunchPulse(caster, kCaster);
    }
}
