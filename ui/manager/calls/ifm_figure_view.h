#pragma once

// The interface manager's flat call for the player's figure view.

// Shows the figure with its two values (its size and its animation) on the
// character sheet's inventory page: 1, or 0 and nothing shown when the
// figure has no loaded template or there is no character sheet.
int IFM_SetCharacterFigure(int figure, int valueA, int valueB);
// The same (figure, size, animation).
void IFM_SetFigureView(int figure, int size, int animation);

// What the call was last given, and whether the sheet showed it.
struct FigureViewValues {
    int figure = 0;
    int size = 0;
    int animation = 0;
    int calls = 0;
    bool shown = false;
};
FigureViewValues& RecordedFigureView();
