#pragma once

class NiAVObject;

// Textures the node as an emblem: the pattern in the colour (or, with an
// insignia, the insignia over the pattern), the emblem skin as its third map,
// with the figure shader; through the figure index when it is 0 or more.
// 1 on success, 0 when the node or its data is missing.
int ApplyEmblemTexture(NiAVObject* node, int pattern, int colour, int emblemSkin, int insignia, int figureIndex);
