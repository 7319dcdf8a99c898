#pragma once

#include <cstdint>

// The colours of a ship: its emblem, its hull and trim tints and the
// bowsprit fitted to its model node.

inline constexpr int kShipEmblemSkin = 2208;

// Colours the vehicle's model node once it is made: a non-zero emblem code
// (bits 0-6 colour, 7-8 pattern, 9-16 insignia) goes on its "emblem" node;
// the old "bowsprit" node is taken off and, when the bowsprit entry names an
// object row with a model, a copy of that model is fitted as "bowsprit" in
// the trim colour; "hull" and "trim" take their tint colours (white for a
// tint outside 1..199). Nothing for id 0, an object not in use or without a
// model node.
void SetShipAppearance(std::uint32_t emblemCode, std::int32_t id, int hullTint, int trimTint, int bowspritEntry);
