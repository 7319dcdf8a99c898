/*
 * Holds one options object, created on first use and shared by reference.
 */
#include "game/world/zones/world_options.h"

WorldOptions& CurrentWorldOptions() {
    static WorldOptions options;
    return options;
}
