#pragma once

// The interface manager's flat call for the player's figure view.

// Shows the figure at its size with the animation on the character sheet's
// inventory page; nothing when the figure has no loaded template.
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
