#pragma once

#include <cstdint>

// Both name checks of the creation screen have answered: the payload of the
// later answer and the two results (0 or 1).
void Pregame_CreationNameResult(const std::uint8_t* payload, int first, int second);
