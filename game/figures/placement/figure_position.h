#pragma once

// Where a figure is: the world position of its nodes, whether it shows on
// the screen, and the move of all figures and object nodes when the world
// origin moves.

// The world position (origin added back, height negated) of the named node
// of the figure, or of its root when the name is not found; 1, or 0 for an
// empty slot or a hidden root.
int FigureGetNodePosition(int iIndex, const char* pcNode, float& fX, float& fY, float& fZ);
// Whether a sphere standing on the world position, as tall as the height and
// at least that wide, lies on the screen (both its near and far sides in
// front of the camera, or either with eitherInFront). False for an empty
// slot, a root outside the scene or one whose parent is hidden.
bool FigureIsOnScreen(int iIndex, float fX, float fY, float fZ, int iHeight, int iRadius, bool bEitherInFront);
// Moves every figure root and every object node by (-dx, -dy): the world
// origin moved by (dx, dy).
void ShiftFigureOrigins(float fDx, float fDy);
