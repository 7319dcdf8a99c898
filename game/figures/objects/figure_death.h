#pragma once

// Shows a figure dead: its death animation (action 9 of its figure number),
// posed at its last frame and held there.
void FigurePlayDeath(int figure);
