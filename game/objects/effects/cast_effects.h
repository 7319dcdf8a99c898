#pragma once

// The effects a caster carries while it casts, and turning it to its target.

// Attaches an effect model to the caster for the cast.
void AttachCasterEffect(int object, int model);
// Ends the caster's cast loop.
void EndCastLoop(int object);
// Ends the effects the caster carries for its cast.
void EndCastEffects(int object);
// Turns an object to face another.
void FaceObject(int from, int to);

// The calls received, for the callers' tests.
struct CastEffectCalls {
    int attached = 0;
    int lastAttachObject = 0;
    int lastAttachModel = 0;
    int loopsEnded = 0;
    int effectsEnded = 0;
    int lastEndObject = 0;
    int faced = 0;
    int lastFaceFrom = 0;
    int lastFaceTo = 0;
};
CastEffectCalls& RecordedCastEffectCalls();
