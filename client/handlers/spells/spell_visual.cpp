/*
 * Plays out a spell's result from its table row. The message is decoded into a SpellVisual, which
 * first drives the caster's effects, animation and sound, and then up to two timed effects and a
 * sound on the target. The first effect is a travelling or an impact one, and its timing decides
 * when the second starts. Caster and target are presented separately, so either may be unknown to
 * the client.
 */
#include <algorithm>

#include "client/handlers/spells/spell_events.h"
#include "client/handlers/spells/spell_rows.h"
#include "client/protocol/payload_reader.h"
#include "client/state/object_lookups.h"
#include "game/play/combat/cast_presentation.h"
#include "game/figures/objects/object_animation.h"
#include "game/play/effects/cast_effects.h"
#include "game/play/effects/timed_effects.h"
#include "game/state/records/record_accessors.h"
#include "game/state/table/game_object_table.h"
#include "sound/system/sound_system.h"

namespace {

constexpr int kHit = 0;
constexpr int kResisted = 2;
constexpr int kPartlyResisted = 3;
constexpr int kSpecialHit = 4;
constexpr int kShortestMs = 500;
constexpr int kImpactDelayMs = 2000;
constexpr int kDefaultLength = -1;
constexpr int kCasterSoundColumn = 2;
constexpr int kHitSoundColumn = 5;
constexpr int kOtherSoundColumn = 4;
constexpr int kCastAnimationKind = 0;

struct SpellVisual {
    int caster = 0;
    int spell = 0;
    int target = 0;
    int durationMs = 0;
    bool fizzle = false;
    int result = 0;
    bool special = false;
};

int TemplateDuration(int effect) { return GetSpellEffectRecord(effect).column[effect_column::kDuration]; }

// Starts an effect template on the target (lengthMs -1: the template's
// own length), travelling from source when one is given.
void StartTemplateEffect(int effect, int lengthMs, int target, int source, int delayMs, bool special) {
    // Effect 0 means the column names no template, and a length of 0 means there is nothing to
    // show. The default of -1 passes this test and leaves the template's duration in the request.
    if (effect == 0 || lengthMs == 0) return;
    const SpellEffectRecord& row = GetSpellEffectRecord(effect);
    // A travelling effect flies from the source's figure.
    TimedEffectRequest request = SpellEffectRequest(row, target, source, delayMs);
    request.source = source;
    if (lengthMs != kDefaultLength) request.durationMs = lengthMs;
    request.unfiltered = special ? 1 : 0;
    AddObjectEffect(request);
}

void PlaySoundAtObject(int soundRow, int column, int object, int* handle) {
    const GameObject& o = GetGameObject(object);
    const int played = PlaySpellSoundAt(soundRow, column, o.x, o.y, o.z, 0);
    if (handle != nullptr) *handle = played;
}

// The caster's effects, animation and sound of the cast that ended.
void PresentCaster(const SpellVisual& v) {
    bool attached = false;
    for (int i = 0; i < spell_column::kCasterEffects; ++i) {
        // Switch i belongs to effect i: for i = 2 the switch is column 6 and the template column
        // 10.
        if (SpellValue(v.spell, spell_column::kFirstCasterSwitch + i) == 0) continue;
        const int effect = SpellValue(v.spell, spell_column::kFirstCasterEffect + i);
        AttachCasterEffect(v.caster, GetSpellEffectRecord(effect).column[effect_column::kModel]);
        attached = true;
    }
    // A row with no switch set gives the caster neither animation nor sound.
    if (!attached) return;
    GameObjectPlayAnimation(v.caster, SpellValue(v.spell, spell_column::kCastAnimation), 0, 0, kCastAnimationKind);
    PlaySoundAtObject(SpellValue(v.spell, spell_column::kSoundRow), kCasterSoundColumn, v.caster,
                      &GetGameObject(v.caster).castSounds[0]);
}

// The effect that lands on the target once the first one ran.
int SecondEffect(const SpellVisual& v) {
    if (v.fizzle) return SpellValue(v.spell, spell_column::kFizzleEffect);
    if (v.result == kHit || v.result == kPartlyResisted) return SpellValue(v.spell, spell_column::kLandingEffect);
    const int resist = SpellValue(v.spell, spell_column::kResistEffect);
    if (v.result == kResisted && resist != 0) return resist;
    return SpellValue(v.spell, spell_column::kImpactEffect);
}

// Takes its own copy of the visual because the duration is adjusted on the way.
void PresentOnTarget(SpellVisual v) {
    // A duration of 0 means none was given and must stay 0 for the choices below; others are
    // raised to at least 500 ms.
    if (v.durationMs != 0 && v.durationMs < kShortestMs) v.durationMs = kShortestMs;
    if (v.caster != 0 && SpellValue(v.spell, spell_column::kCastKind) == kCastLoopKind) {
        PresentCast(v.caster, v.durationMs, v.spell, true);
    }
    int first = 0;
    int firstLength = kDefaultLength;
    int firstDelay = 0;
    int firstSource = 0;
    int secondDelay = 0;
    const int travel = SpellValue(v.spell, spell_column::kTravelEffect);
    const int impactOnly = SpellValue(v.spell, spell_column::kImpactWithoutTravel);
    // The travel delay is taken out of the duration, so the second effect starts when the flight
    // ends. With 2000 ms and a delay of 300, the flight lasts 1700 and the second effect starts at
    // 2000. With 600 ms the flight is held at 500 and the second starts at 800. An unknown caster
    // leaves no starting point, so the impact branch is tried instead.
    if (!v.fizzle && travel != 0 && v.caster != 0) {
        firstDelay = std::max(SpellValue(v.spell, spell_column::kTravelDelay), 0);
        if (v.durationMs != 0) v.durationMs = std::max(v.durationMs - firstDelay, kShortestMs);
        first = travel;
        firstSource = v.caster;
        firstLength = v.durationMs != 0 ? v.durationMs : TemplateDuration(travel);
        secondDelay = firstDelay + firstLength;
    } else if (!v.fizzle && impactOnly != 0) {
        const bool resisted = v.result == kResisted || v.result == kPartlyResisted;
        // A full or partial resist drops the first effect, but the second still waits its 2000 ms.
        first = resisted ? 0 : impactOnly;
        firstLength = v.durationMs != 0 ? v.durationMs : kDefaultLength;
        secondDelay = kImpactDelayMs;
    }
    StartTemplateEffect(first, firstLength, v.target, firstSource, firstDelay, v.special);
    // The test for 0 keeps the lookup from reading a template when no first effect was chosen.
    if (first != 0 && v.caster != 0 && GetSpellEffectRecord(first).column[effect_column::kFaceTarget] != 0) {
        FaceObject(v.caster, v.target);
    }
    StartTemplateEffect(SecondEffect(v), kDefaultLength, v.target, 0, secondDelay, v.special);
    if (!v.fizzle) {
        // The target's sound handle isn't kept, unlike the caster's, which goes into castSounds. A
        // partly resisted spell uses the same sound column as a resisted one.
        PlaySoundAtObject(SpellValue(v.spell, spell_column::kSoundRow),
                          v.result == kHit ? kHitSoundColumn : kOtherSoundColumn, v.target, nullptr);
    }
}

}  // namespace

void ApplySpellVisual(const ServerMessage& message) {
    PayloadReader reader(message.payload, message.length);
    SpellVisual v;
    v.spell = reader.U16At(2);
    v.result = reader.U8At(9);
    // Checked before any lookup, since the spell number indexes the table directly. Spell 0 is no
    // error: it passes here and ends quietly below.
    if ((v.spell != 0 && !IsSpellNumber(v.spell)) || v.result > kSpecialHit) {
        LogBadPayload(message.code, message.length, "spell number or result out of range");
        return;
    }
    // Result 4 is folded into a plain hit, so later code picks the hit's effects and sound, and
    // the special flag alone marks the effects as unfiltered.
    if (v.result == kSpecialHit) {
        v.result = kHit;
        v.special = true;
    }
    v.caster = FindObjectOrOwn(reader.U16At(0));
    v.target = FindObjectOrOwn(reader.U16At(4));
    v.durationMs = reader.U16At(6) * 100;
    v.fizzle = reader.U8At(8) != 0;
    if (v.spell == 0) return;
    if (v.caster != 0) PresentCaster(v);
    if (v.target != 0) PresentOnTarget(v);
}
