#include "game/figures/objects/figure_release.h"

void EffectEnd(int) {
    // provisional: the full version ends the effect instance and frees its slot
}
