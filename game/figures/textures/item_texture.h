#pragma once

#include <cstdint>

class NiAVObject;

// Skin textures and tints on a named node of a figure, of its equipment, of
// an object node or of any tree. Colours are 0xRRGGBB, 0 meaning white; all
// return 1 on success and 0 when the figure, node or data is missing.

int ApplyItemTexture(NiAVObject* root, const char* nodeName, int skinNumber, std::uint32_t colour,
                     std::uint32_t secondColour, int figure, bool perFigure, int shaderStage, int materialStage,
                     bool materialFlag);
int FigureApplyItemTexture(int figure, const char* nodeName, int skinNumber, std::uint32_t colour,
                           std::uint32_t secondColour, bool perFigure, int shaderStage);
// The "item" node of the equipment slot: the shine map first (layer 1),
// then the skin and up to two extra layers.
int EquipmentApplyItemTexture(int figure, int slot, std::uint32_t colour, int skinNumber, int layer1, int layer2,
                              int layer3);
int ApplyItemTextureToTree(NiAVObject* root, int skinNumber);
int ObjectApplyItemTexture(int objectNode, int skinNumber);
