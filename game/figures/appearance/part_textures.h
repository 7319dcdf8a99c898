#pragma once

#include <cstdint>

#include "game/figures/appearance/object_look.h"

// The part texture records of an object's figure: filled from its monster
// row, the fig3 colour tables and its worn items, then applied to the part
// nodes. Colours are 0xRRGGBB.

// 0 for a model number outside 1..1000, else 1.
int FillPartTextures(int object, int model, int figure, int appearanceVariant, int monster);
void SetPartRecord(int kind, int object, int base, std::uint32_t colour, int layerA, int layerC, int projected,
                   int layerB, std::uint32_t secondColour, std::uint8_t flag);
const PartRecord& GetPartRecord(int object, int kind);
void ApplyPartRecord(int object, int figure, int kind, bool notPlayer);
void ApplyPartRecords(int object, int figure);
// The node name of a part kind with the object's part number ("Body3").
void PartNodeName(int object, int kind, char* out, int size);
