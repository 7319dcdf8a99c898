#include "game/world/keeps/frontier_keeps.h"

bool LoadFrontierKeeps() {
    // provisional: the full version reads the keep tables of "marchfall/marchfall.mpk" and the region's keep records
    return true;
}
