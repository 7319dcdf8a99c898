#pragma once

struct PlayerState;
struct PlayerMotion;

// What the control step keeps up with once the player has moved: the
// sounds of going under and out of the water surface, the breath taken on
// surfacing from a dive, and the end of the death freeze.

// Sounds by server sound id.
inline constexpr int kLeaveWaterSound = 221;
inline constexpr int kEnterWaterSound = 19;
// The column of the creature sound set that breathes on surfacing.
inline constexpr int kSurfacingBreathSound = 8;

// The surface sound of the frame, or 0: belowSurface remembers whether z was
// at or below the water; crossing the surface flips it and chooses the
// sound, which stays silent while the player wades.
int WaterSurfaceSound(float z, float water, bool wading, bool& belowSurface);
void UpdateWaterState(PlayerState& state, const PlayerMotion& motion, int frameDuration);
