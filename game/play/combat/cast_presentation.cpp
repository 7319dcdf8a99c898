/*
 * Turns one spell row into the visible and audible phases of a cast on the caster. The row is
 * copied into a small struct first, and the presentation then schedules effects, animations and
 * sounds at delays counted from the moment of the call. Sounds are scheduled with or without
 * animations. The loop and end sounds leave their return values in the object's castSounds,
 * entries 0 and 1.
 */
#include "game/play/combat/cast_presentation.h"

#include "game/figures/objects/object_animation.h"
#include "game/play/effects/held_item_effect_slots.h"
#include "game/play/effects/object_effect_groups.h"
#include "game/play/effects/timed_effects.h"
#include "game/state/records/game_records.h"
#include "game/state/records/record_accessors.h"
#include "game/state/table/game_object_table.h"
#include "sound/system/sound_system.h"

namespace {

constexpr int kFirstEffectColumn = 3;
constexpr int kCastAnimationColumn = 7;
constexpr int kLoopAnimationColumn = 8;
constexpr int kEndAnimationColumn = 9;
constexpr int kSoundSetColumn = 10;
constexpr int kCastingGroupColumn = 11;
// monsters.csv: player characters of this row show no cast animation.
constexpr int kNoCastAnimationColumn = 48;

constexpr int kCastingGroupMs = 60000;
constexpr int kThirdEffectDelayMs = 1000;
constexpr int kFourthEffectLeadMs = 1000;
constexpr int kLoopDelayMs = 1000;
constexpr int kLoopMinimumMs = 1500;
constexpr int kEndLeadMs = 500;
constexpr int kCastKind = 1;

constexpr int kStartSound = 0;
constexpr int kLoopSound = 1;
constexpr int kEndSound = 2;

int PlayCastSound(int soundSet, int column, const GameObject& kObject, int delayMs)
{
    return PlaySpellSoundAt(soundSet, column, kObject.x, kObject.y, kObject.z, delayMs);
}

void AddPhaseEffect(int effect, int object, int delayMs)
{
    AddEffectFromRecordId(effect, object, 0, delayMs);
}

}  // namespace

SpellCastRow GetSpellCastRow(int spellRow)
{
    SpellCastRow kRow;
    // Row 0, negative rows and rows past the table give the all-zero default, which later reads as
    // no loop, no end and no casting group.
    if (spellRow < 1 || spellRow >= kSpellRecords)
        return kRow;
    const SpellRecord& kRecord = SpellRecordTable()[static_cast<std::size_t>(spellRow)];
    for (int i = 0; i < 4; ++i)
        kRow.effects[i] = kRecord.column[static_cast<std::size_t>(kFirstEffectColumn + i)];
    kRow.castAnimation = kRecord.column[kCastAnimationColumn];
    kRow.loopAnimation = kRecord.column[kLoopAnimationColumn];
    kRow.endAnimation = kRecord.column[kEndAnimationColumn];
    kRow.soundSet = kRecord.column[kSoundSetColumn];
    kRow.castingGroup = kRecord.column[kCastingGroupColumn];
    // One nonzero flag is enough to keep the loop running.
    for (std::uint8_t ucFlag : kRecord.flags)
        kRow.keepLooping = kRow.keepLooping || ucFlag != 0;
    return kRow;
}

int PresentCast(int objectId, int castTimeMs, int spellRow, bool withAnimation)
{
    GameObject& kObject = GetGameObject(objectId);
    // Skips everything, effects and sounds included, before the object is changed.
    if (kObject.kind == kPlayerFigureKind && GetMonsterRecord(kObject.monsterId).column[kNoCastAnimationColumn] != 0)
        return 0;
    const SpellCastRow kRow = GetSpellCastRow(spellRow);
    // An instant cast has no phases to time: the fourth effect and the end sound come at once.
    if (castTimeMs == 0) {
        AddPhaseEffect(kRow.effects[3], objectId, 0);
        kObject.castSounds[1] = PlayCastSound(kRow.soundSet, kEndSound, kObject, 0);
        return 1;
    }
    AddPhaseEffect(kRow.effects[0], objectId, 0);
    if (withAnimation) {
        AddPhaseEffect(kRow.effects[1], objectId, 0);
        AddPhaseEffect(kRow.effects[2], objectId, kThirdEffectDelayMs);
    }
    // Uses the real cast time, so it must stay ahead of the casting group, which replaces
    // castTimeMs with 60000. A 3000 ms cast starts this effect at 2000 ms.
    AddPhaseEffect(kRow.effects[3], objectId, castTimeMs - kFourthEffectLeadMs);
    if (withAnimation)
        GameObjectPlayAnimation(objectId, kRow.castAnimation, 0, 0, kCastKind);
    PlayCastSound(kRow.soundSet, kStartSound, kObject, 0);
    // Cleared first, so that a cast without a loop or end phase does not keep the values of an
    // earlier one.
    kObject.castSounds[0] = 0;
    kObject.castSounds[1] = 0;
    if (kRow.castingGroup != 0) {
        ApplyEffectGroup(kRow.castingGroup, objectId, kCastingEffectGroup);
        kObject.castingGroup = 1;
        castTimeMs = kCastingGroupMs;
    }
    // The loop fills the gap up to the end animation. For a 4000 ms cast it starts at 1000 and
    // runs 2500 ms, to 3500, just where the end animation begins. A keep-looping row runs for the
    // full cast time instead and gets no end phase.
    if (kRow.loopAnimation != 0 && castTimeMs > kLoopMinimumMs) {
        if (withAnimation)
            GameObjectQueueAnimation(objectId, kLoopDelayMs, kRow.loopAnimation, 0, kCastKind,
                                     kRow.keepLooping ? castTimeMs : castTimeMs - kLoopMinimumMs);
        kObject.castSounds[0] = PlayCastSound(kRow.soundSet, kLoopSound, kObject, kLoopDelayMs);
    }
    if (kRow.endAnimation != 0 && castTimeMs > kEndLeadMs && !kRow.keepLooping) {
        if (withAnimation)
            GameObjectQueueAnimation(objectId, castTimeMs - kEndLeadMs, kRow.endAnimation, 0, kCastKind, 0);
        kObject.castSounds[1] = PlayCastSound(kRow.soundSet, kEndSound, kObject, castTimeMs - kEndLeadMs);
    }
    if (withAnimation)
        ApplyHeldItemEffects(objectId);
    return 1;
}
