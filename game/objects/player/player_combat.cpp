/*
 * Provides the single PlayerCombat record, built on first use.
 */
#include "game/objects/player/player_combat.h"

PlayerCombat& Combat() {
    static PlayerCombat combat;
    return combat;
}
