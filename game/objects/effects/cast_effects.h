#pragma once

// The effects a caster carries while it casts.

// Attaches an effect model (an effect template id) to the caster until its
// cast ends; at most four at a time.
void AttachCasterEffect(int object, int model);
// Ends the models attached for the cast, the casting effect group (attached
// group 0) and the held-item effects the cast started.
void EndCastEffects(int object);
