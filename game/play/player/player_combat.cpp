#include "game/play/player/player_combat.h"

PlayerCombat& Combat() {
    static PlayerCombat combat;
    return combat;
}
