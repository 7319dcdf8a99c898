#pragma once

#include <cstdint>

class NiAVObject;
class NiNode;

// Shared steps of the item, emblem and layer texturing: finding the node to
// texture, the figure's shading mark, and the tinted material.

inline constexpr const char* kNoShadeMark = "Fig_NoShade";

// The named node below the root (without case, depth first), or null.
NiAVObject* FindTextureTarget(NiAVObject* root, const char* name);
bool HasNoShadeMark(NiAVObject* root);
// The child "item" (or first the preferred name, when given) of the figure's
// equipment node in the slot; null when the figure, slot or node is missing.
NiAVObject* EquipmentTarget(int figure, int slot, const char* preferred);
// The child "item" (or first the preferred name) of object node 1..999.
NiAVObject* ObjectNodeTarget(int objectNode, const char* preferred);
// Replaces the node's material by one in the colour (0 white): ambient and
// diffuse the colour, emissive 0.12 of it, keeping the old material's name
// (none when the node had no material and keepMissing is false).
void TintNodeMaterial(NiAVObject* node, std::uint32_t colour, bool keepMissing);
// The figure shader on the node's geometry in the colour, through the figure
// index when it is 0 or more.
void ShadeFigureNode(NiAVObject* node, int figure, std::uint32_t colour);
// Brings the tree's world data, properties and effects up to date.
void RefreshTextureTree(NiAVObject* root);
