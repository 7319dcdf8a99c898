/*
 * Holds one function-local watch, built on first use and shared.
 */
#include "game/figures/objects/figure_call_watch.h"

CallWatch<void>& FigureCallWatch() {
    static CallWatch<void> watch;
    return watch;
}
