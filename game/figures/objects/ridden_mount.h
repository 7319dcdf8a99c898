#pragma once

#include <cstdint>

// Hands the creature mount the object rides (its size, its figure and its
// standing animation) to the interface's mount view; nothing when the object
// rides no mount with a figure.
void ShowRiddenMount(std::int32_t id);
