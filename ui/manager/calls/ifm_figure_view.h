#pragma once

// The interface manager's flat call for the player's figure view.

// Shows the figure at its size with the animation.
void IFM_SetFigureView(int figure, int size, int animation);

// What the stand-in interface layer was last given.
struct FigureViewValues {
    int figure = 0;
    int size = 0;
    int animation = 0;
    int calls = 0;
};
FigureViewValues& RecordedFigureView();
