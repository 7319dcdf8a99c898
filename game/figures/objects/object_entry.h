#pragma once

#include <cstdint>

// Builds the figure of a created object and places it in the world, or
// removes it when its position lies in no loaded zone.
void GameObjectEnterWorld(std::int32_t id);
