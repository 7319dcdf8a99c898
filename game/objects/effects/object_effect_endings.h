#pragma once

// Ends the effects an object carries.

// The four attached effect groups.
void EndAllAttachedGroups(int object);
// The 20 timed effect slots.
void EndAllTimedEffects(int object);
