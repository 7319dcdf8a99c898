#include "game/figures/objects/figure_release.h"

void NamePlateClear(int) {
    // provisional: the full version removes the plate's labels and its node under the figure
}
