#pragma once

// The two spell sounds an object may have running for its cast: the cast
// sound of a spell visual and the loop of a cast, by object id.

inline constexpr int kCastSound = 0;
inline constexpr int kCastLoopSound = 1;

// Keeps the handle of one of the object's two spell sounds (0 forgets it);
// ids outside the object table are ignored.
void KeepCastSound(int object, int which, int handle);
int CastSoundOf(int object, int which);
// Stops the object's two spell sounds and forgets them.
void StopCastSounds(int object);
// Forgets every handle (a new world session).
void ClearCastSounds();
