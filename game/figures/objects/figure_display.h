#pragma once

// Display operations on an object's figure, addressed by its figure handle
// (1..999; 0 is no figure and is ignored).

// Adds (add 1) or removes (add 0) the properties of render mode 0..5 on the
// figure's root.
void FigureSetRenderMode(int figure, int add, int mode);
// Clears the figure root's hidden flag and updates it.
void FigureShow(int figure);
// Push the property and the dynamic-effect state down the figure's tree.
void FigureRefreshProperties(int figure);
void FigureRefreshEffects(int figure);
// Moves the figure's name-plate offset node to the height and updates it.
void FigureSetOffsetHeight(int figure, float height);
