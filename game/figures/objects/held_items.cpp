#include "game/figures/objects/held_items.h"

void ApplyHeldItemsStateOn(int) {
    // provisional: the full version re-applies the four held-item slots with the display state switched on
}

void ApplyHeldItemsStateOff(int) {
    // provisional: the full version re-applies the four held-item slots with the display state switched off
}

void GameObjectAttachHeldItems(int) {
    // provisional: the full version attaches the held-item models to the figure and starts or stops their effects
}
