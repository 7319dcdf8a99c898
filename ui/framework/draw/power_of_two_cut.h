#pragma once

#include <cstdint>
#include <vector>

// A length cut greedily into powers of two from the largest down: 300 with
// 128 gives 128, 128, 32, 8, 4.
std::vector<uint32_t> CutIntoPowersOfTwo(uint32_t uiLength, uint32_t uiLargest);
