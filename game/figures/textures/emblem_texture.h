#pragma once

class NiAVObject;

// Emblems: a pattern strip in a colour, an insignia picture and the emblem
// skin on the node, drawn with the figure shader. An insignia of 0 draws the
// grey strip tinted by the colour (0xRRGGBB, 0 white) instead. 1 on
// success, 0 when the node or its data is missing.

int ApplyEmblemTexture(NiAVObject* node, int pattern, int colour, int emblemSkin, int insignia, int figure);
int ApplyEmblemToNamedNode(NiAVObject* root, const char* nodeName, int pattern, int colour, int emblemSkin,
                           int insignia, int figure);
// With alphaTest, a geometry node also gets an alpha test that passes above
// 128 without blending.
int FigureApplyEmblem(int figure, const char* nodeName, int pattern, int colour, int emblemSkin, int insignia,
                      bool alphaTest);
// The child "emblem", else "item", of the equipment slot.
int EquipmentApplyEmblem(int figure, int slot, int pattern, int colour, int emblemSkin, int insignia);
// The "emblem", else "item", node of any tree or of object node 1..999.
int ApplyEmblemToTree(NiAVObject* root, int pattern, int colour, int emblemSkin, int insignia);
int ObjectApplyEmblem(int objectNode, int pattern, int colour, int emblemSkin, int insignia);
