#pragma once

#include <cstdint>

#include "game/state/table/game_object.h"

// Steps that several object messages share.

// One blended movement or turning step.
inline constexpr std::int16_t kStepBlendMs = 350;
// At or below this speed every reported point is taken; above it, a point
// close to the current one is ignored as a small correction.
inline constexpr float kSmallStepSpeed = 64.0f;

// Previous position and heading take the current ones.
void KeepPreviousPosition(GameObject& o);

// A sign-and-magnitude field of a state word: the magnitude bits, negated
// when the sign bit is set.
float SignedMagnitude(unsigned word, unsigned magnitudeMask, unsigned signBit);
// 500 ms when the object moved more than 8 units in x or y since its
// previous position, else 0.
std::int16_t SnapDelayOf(const GameObject& o);
// Moves the object to a new point, blending over one step unless it jumps.
void MoveObjectToTarget(GameObject& o, float x, float y, float z, int heading, bool jump);

// Stamps a created object with the clock and puts it into the world.
void StampAndEnterWorld(int object);

// A model with its alternate flag as bit 16 above the 16-bit model.
std::uint32_t PackModelWithFlag(unsigned model, bool flag);
// Shows the object's map marker and its marker effect when the object's
// map-marker flag is set, else removes both.
void SetObjectMapMarker(int object);
