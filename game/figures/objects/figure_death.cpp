#include "game/figures/objects/figure_death.h"

void FigurePlayDeath(int figure) {
    // provisional: the full version plays the figure's death animation and holds its last frame
    (void)figure;
}
