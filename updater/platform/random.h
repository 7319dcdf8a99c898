#pragma once

#include <cstdint>

namespace updater {

// The updater's random numbers: 15-bit values (0..32767) of a linear
// congruential generator, so "value mod count" picks as the choices of
// servers and download bases expect.
void SeedRandom(uint32_t seed);
int NextRandom();

}  // namespace updater
