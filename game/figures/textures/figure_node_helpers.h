#pragma once

class NiAVObject;

// Small figure helpers of the texturing code.

// Part slot 0..10 of a loaded template; nothing otherwise.
void SetTemplatePartNumber(int templateNumber, int value, int partSlot);
// Shows the node named `name` (without case, not descending into it) and
// hides every other node whose name begins with `prefix`.
void ShowNamedNodeHidePrefix(NiAVObject* node, const char* name, const char* prefix);
void FigureShowNamedNode(int figure, const char* name, const char* prefix);
// The node's material switch (flag A of its material texturing) on exactly
// when the value is 1; nothing when its texturing is not a material.
void SetMaterialPartFlag(NiAVObject* node, int value);
