#pragma once

// Name plates hung under figures.

// A plate of the filter kind and colour class with up to three lines (empty
// lines are not shown), scaled up for tall figures, placed the height above
// the figure's root; its handle 1..349, 0 when none could be made. A plate
// the figure already carries is taken off first.
int FigureCreateNamePlate(int figure, int height, int kind, int colour, const char* line1, const char* line2,
                          const char* line3);
// The size factor of a plate at a height: 1 up to 140, growing by 1 each 60
// above that, at most 2.5.
float NamePlateScaleFor(int height);
// Takes the figure's plate node off its root.
void FigureRemoveOffsetNode(int figure);
// Switches the name filter between nothing and everything but the own
// plate.
void ToggleNamePlates();
