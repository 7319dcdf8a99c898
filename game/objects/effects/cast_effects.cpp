#include "game/objects/effects/cast_effects.h"

CastEffectCalls& RecordedCastEffectCalls() {
    static CastEffectCalls calls;
    return calls;
}

void AttachCasterEffect(int object, int model) {
    // provisional: the full version attaches the model as a cast effect on the caster's figure
    CastEffectCalls& calls = RecordedCastEffectCalls();
    ++calls.attached;
    calls.lastAttachObject = object;
    calls.lastAttachModel = model;
}

void EndCastLoop(int object) {
    // provisional: the full version stops the caster's loop animation and its loop sound
    ++RecordedCastEffectCalls().loopsEnded;
    RecordedCastEffectCalls().lastEndObject = object;
}

void EndCastEffects(int object) {
    // provisional: the full version ends the cast effects attached to the caster
    ++RecordedCastEffectCalls().effectsEnded;
    RecordedCastEffectCalls().lastEndObject = object;
}

void FaceObject(int from, int to) {
    // provisional: the full version turns the object's heading towards the other object
    CastEffectCalls& calls = RecordedCastEffectCalls();
    ++calls.faced;
    calls.lastFaceFrom = from;
    calls.lastFaceTo = to;
}
