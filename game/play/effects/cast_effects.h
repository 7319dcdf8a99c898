#pragma once

// The effects a caster carries while it casts, and turning it to its target.

// Attaches an effect model (an effect template id) to the caster until its
// cast ends; at most four at a time.
void AttachCasterEffect(int object, int model);
// Ends the models attached for the cast, the casting effect group (attached
// group 0) and the held-item effects the cast started.
void EndCastEffects(int object);
// Drops the cast, loop and end animations the cast queued on the caster.
void EndCastLoop(int object);
// Stops the caster's two spell sounds (its cast loop and cast end) and
// forgets their handles.
void StopCastSounds(int object);
// Turns an object's heading towards another object.
void FaceObject(int from, int to);
