#include "game/world/items/item_catalogue.h"

bool WldLoadItemNifs() {
    // provisional: the full version reads "items.csv" into the item catalogue
    return true;
}

void MarkItemNifForPreload(int) {
    // provisional: the full version marks the catalogue entry for loading at zone entry
}

NiNode* ItemCatalogGetNif(int) { return nullptr; }

int ItemCatalogGetKind(int) { return 0; }
