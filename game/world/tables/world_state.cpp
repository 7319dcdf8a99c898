/*
 * Keeps the single shared set of start values, created with its defaults on first use.
 */
#include "game/world/tables/world_state.h"

WorldStartValues& WorldStart() {
    static WorldStartValues values;
    return values;
}
