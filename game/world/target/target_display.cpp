#include "game/world/target/target_display.h"

void RefreshPlayerTargetDisplay() {
    // provisional: the full version rebuilds the player and target name texts and the target's level band
}
