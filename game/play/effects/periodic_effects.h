#pragma once

// The periodic effect of creatures and players (the breath bubbles of
// swimmers): an effect record started again and again with random pauses.

inline constexpr int kBreathBubblesEffect = 331;

void SetPeriodicEffect(int object, bool startFiring, int effect, int baseMs, int durationMs, int randomMs);
void ClearPeriodicEffect(int object);
bool HasPeriodicEffect(int object);
// dt in seconds.
void UpdatePeriodicEffect(int object, float dt);
// Keeps the bubbles running while the object swims and the player is under
// water.
void UpdateBreathBubbles(int object, bool playerUnderWater);
