#pragma once

#include "platform/runtime/crt_rand.h"

// The particle system's draws from the runtime's 15-bit generator: U uniform
// in [0, 1], V uniform in [-1, 1].
inline float NiParticleUnit() { return static_cast<float>(CrtRand()) / 32767.0f; }
inline float NiParticleSigned() { return static_cast<float>(CrtRand()) * (2.0f / 32767.0f) - 1.0f; }
