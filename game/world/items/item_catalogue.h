#pragma once

// The item models of "items.csv".

// Reads the item catalogue; false when it cannot be read.
bool WldLoadItemNifs();
// Marks an item model for loading at zone entry.
void MarkItemNifForPreload(int item);
