#include "ui/windows/dispatch/interface_actions.h"

int MapUiSlotToItemSlot(int slot) {
    // provisional: the full version is the event dispatch's own slot map
    if (slot >= 0 && slot <= 3) return slot + 10;
    if (slot >= 10 && slot <= 25) return slot + 11;
    if (slot >= 40 && slot <= 79) return slot;
    return -1;
}

bool SummonMount() {
    // provisional: the full version asks the mount code and prints "Your mount cannot be summoned in this location."
    return true;
}

void DumpQuiver() {
    // provisional: the full version moves each filled quiver slot to the ground and reports it
}

void ToggleJournalWindow() {
    // provisional: the full version requests the journal and toggles its window
}

void ToggleRealmWarMap() {
    // provisional: the full version toggles the realm-war map of the player's realm
}
