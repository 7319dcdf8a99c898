#pragma once

// The C runtime's classic random generator, as the game's numbers assume it:
// values 0 to 32767 from one linear congruential state. Used wherever the
// game draws with rand/srand; never the host C library's generator.

inline constexpr int kCrtRandMax = 32767;

void CrtSrand(unsigned int seed);
int CrtRand();
