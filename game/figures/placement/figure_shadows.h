#pragma once

// The two foot shadows under a figure: soft quads of the given half size
// that darken what lies beneath each foot, shown within 4096 units.

// Hangs the shadows under the figure's root (once); nothing for an empty
// slot or a root without its record.
void FigureAddShadow(int iIndex, int iSize);
// Puts each shadow under its foot, at the height below the root (1 unit
// above the floor): flat for a figure above its floor, on the terrain when
// the height is negative; hidden when the height is 128 or more either way.
void FigurePlaceShadows(int iIndex, int iHeight);
void FigureRemoveShadow(int iIndex);
