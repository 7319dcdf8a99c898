#include "client/handlers/objects/player_figure_view.h"

void RefreshPlayerFigureState(const PlayerState*) {
    // provisional: the full version hands the player's figure, size and the animation of action 8 to the figure view
}
