#pragma once

#include <cstdint>

class FigureAnimState;

// The footsteps of the player's own figure and of the player's mount: the
// walk cycle of the playing animation is watched, and a step sounds each time
// it enters a half (the water the player is in picks the sound). One watch
// for the player and one for the mount, shared by all figures.
void PlayFootsteps(std::int32_t id, int iPosture, const FigureAnimState& kState);
