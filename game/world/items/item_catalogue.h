#pragma once

// The item models of "items.csv".

// Reads the item catalogue; false when it cannot be read.
bool WldLoadItemNifs();
// Marks an item model for loading at zone entry.
void MarkItemNifForPreload(int item);

class NiNode;

// The model of an item 1 to 2499, loaded on first use; null for other numbers
// or when it cannot be loaded.
// provisional: the full version loads the item's NIF named by its catalogue row on first use
NiNode* ItemCatalogGetNif(int item);
// 1 for an animated item, else 0.
// provisional: the full version reads the item's kind from its catalogue row
int ItemCatalogGetKind(int item);
