#pragma once

// The interface manager's flat call for the player's figure view.

// Shows the figure with its two values (its size and its animation) on the
// character sheet's inventory page: 1, or 0 and nothing shown when the
// figure has no loaded template or there is no character sheet.
int IFM_SetCharacterFigure(int figure, int valueA, int valueB);
// The same (figure, size, animation).
void IFM_SetFigureView(int figure, int size, int animation);
