#include "game/figures/objects/cloak_hood.h"

int GetCloakHoodState(int) {
    // provisional: the full version reads the hood state from the cloak's item catalogue entry
    return 0;
}
