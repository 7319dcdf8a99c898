/*
 * One state shared by all callers advances with each draw, wrapping modulo 2^32.
 */
#include "updater/platform/random.h"

namespace updater {
namespace {
uint32_t g_state = 1;
}

void SeedRandom(uint32_t seed) { g_state = seed; }

int NextRandom() {
  g_state = g_state * 214013u + 2531011u;
  // From state 1 the next state is 2745024, and the draw is 2745024 >> 16 = 41.
  return static_cast<int>((g_state >> 16) & 0x7fffu);
}

}  // namespace updater
