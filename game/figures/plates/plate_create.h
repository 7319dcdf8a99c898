#pragma once

// Making a name plate on a figure.

// A plate of the kind and colour class at the height above the figure with
// up to three lines (empty lines are not shown); its handle 1..349, 0 when
// none could be made.
int FigureCreateNamePlate(int figure, int height, int kind, int colour, const char* line1, const char* line2,
                          const char* line3);
