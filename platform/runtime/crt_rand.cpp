#include "platform/runtime/crt_rand.h"

#include <cstdint>

namespace {
// The runtime starts as if seeded with 1.
std::uint32_t gState = 1;
}

void CrtSrand(unsigned int seed) { gState = seed; }

int CrtRand()
{
    gState = gState * 214013u + 2531011u;
    return static_cast<int>((gState >> 16) & 0x7FFFu);
}
