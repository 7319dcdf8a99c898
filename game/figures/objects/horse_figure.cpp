#include "game/figures/objects/horse_figure.h"

void BuildHorseFigure(int) {
    // provisional: the full version builds the horse's figure from the rider's horse kind and appearance
}
