#pragma once

// The effects of a spell being cast on its caster.

// Starts the speffects.csv row on the caster as a timed effect.
void AttachCasterEffect(int object, int effectRecord);
// Ends the casting effect group (attached group 0) and the held-item effects
// the cast started.
void EndCastEffects(int object);
