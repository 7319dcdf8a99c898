/*
 * Starts and ends what a caster shows and sounds while casting, with the bookkeeping kept in its
 * GameObject. casterEffects holds the ids of the attached models, 0 marking a free entry, so that
 * EndCastEffects can find them again among the timed effects. Effects, animations and sounds are
 * ended by separate calls, and none of these calls implies another.
 */
#include "game/play/effects/cast_effects.h"

#include "game/figures/objects/object_animation.h"
#include "game/play/effects/held_item_effect_slots.h"
#include "game/play/effects/object_effect_groups.h"
#include "game/play/effects/timed_effects.h"
#include "game/play/update/object_update.h"
#include "game/state/table/game_object_table.h"
#include "sound/system/sound_system.h"

namespace {

// A caster's effect lasts at most as long as the longest cast.
constexpr int kLongestCastMs = 60000;
// The animation kind a cast's animations carry.
constexpr int kCastAnimationKind = 1;

}  // namespace

void AttachCasterEffect(int object, int model)
{
    GameObject& kObject = GetGameObject(object);
    for (std::uint16_t& uiEffect : kObject.casterEffects) {
        // The first free entry takes the model; when all are taken the request is dropped.
        if (uiEffect != 0)
            continue;
        TimedEffectRequest kRequest;
        kRequest.object = object;
        kRequest.source = object;
        kRequest.effectId = model;
        kRequest.durationMs = kLongestCastMs;
        AddObjectEffect(kRequest);
        // The id is noted even when AddObjectEffect declines the effect, for example under the
        // visibility option.
        uiEffect = static_cast<std::uint16_t>(model);
        return;
    }
}

void EndCastEffects(int object)
{
    GameObject& kObject = GetGameObject(object);
    for (std::uint16_t& uiEffect : kObject.casterEffects) {
        // Matching is by effect id, so this ends the object's timed effects with that id whoever
        // added them.
        if (uiEffect != 0)
            EndTimedEffectsOf(object, uiEffect);
        uiEffect = 0;
    }
    if (kObject.castingGroup != 0) {
        RemoveObjectEffectGroup(kCastingEffectGroup, object);
        kObject.castingGroup = 0;
    }
    if (kObject.heldEffectsOn != 0)
        StopHeldItemEffects(object);
}

void EndCastLoop(int object)
{
    GameObjectStopAnimation(object, kCastAnimationKind);
}

void StopCastSounds(int object)
{
    for (std::int32_t& iHandle : GetGameObject(object).castSounds) {
        if (iHandle > 0)
            StopSound(iHandle);
        iHandle = 0;
    }
}

void FaceObject(int from, int to)
{
    const GameObject& kTarget = GetGameObject(to);
    GetGameObject(from).heading = static_cast<std::int16_t>(HeadingToPoint(from, kTarget.x, kTarget.y));
}
