#pragma once

#include "client/protocol/payload_reader.h"

// The champion training tree of a trainer-offers message (code 123, kind
// 2): byte 1 and byte 0 head the tree, byte 4 counts its lines; per line
// its number (from 1) and its entry count; per entry its position (from
// 1), kind (3 spell, 2 style, else a plain value), a 16-bit value (least
// significant byte first; a spell's or style's icon replaces it), a text
// led by its length, a further byte and its prerequisites led by their
// count. Each line keeps its entries at their positions; a line whose
// first entry is not at position 1 is marked. Returns false, changing
// nothing, when the tree runs past the payload or a number or count is out
// of range; otherwise hands the tree to the interface and opens its window.
bool ApplyChampionTree(PayloadReader& reader);
