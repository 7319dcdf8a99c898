#pragma once

#include <cstdint>

// The look a worn item gives a figure beyond its part meshes: its part
// textures, the cloak texture or emblem and the helmet model.

inline constexpr int kHelmetEquipmentSlot = 4;

// colour: a tint number below 256 or a packed emblem; colourOverride (when
// not 0) replaces the tint's colour. 1, or 0 when the monster shows no worn
// items.
int ApplyWornItem(int object, int monster, int item, std::uint32_t colour, int figure, int model,
                  std::uint32_t colourOverride);
