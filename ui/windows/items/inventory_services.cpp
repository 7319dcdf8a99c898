#include "ui/windows/items/inventory_services.h"

void CopyInventoryToPlayerObject(int) {
    // provisional: the full version writes the worn and held models, colours and effects of the inventory into the object
}

int PendingConsignmentSlot() {
    // provisional: the full version returns the slot the consignment window highlighted
    return -1;
}

void ClearConsignmentHighlight() {
    // provisional: the full version clears the consignment window's highlighted slot
}
