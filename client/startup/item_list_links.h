#pragma once

#include "ui/manager/calls/ifm_items.h"

// Paints the interface's item lists from the client's inventory: the worn
// items, weapons and backpack on the stats window, the storage and house
// vault pages on the vault window. Installed once at start-up.
void ConnectItemLists();

// Paints one list now (the painter ConnectItemLists installs).
void PaintItemList(ItemList list);

// Shows the character panel's page of the select mode (0 attributes, 1
// inventory, 2 skills, 3 styles, 4 spells, 5 group, 6 none) with its
// companion windows.
void SetCharacterPanelPage(int mode);
