#pragma once

// What the inventory messages use of the item windows.

// Copies the player's worn and held items of the inventory into the
// player's object (its worn models, held models and colours).
void CopyInventoryToPlayerObject(int object);

// The interface slot of the consignment highlight under way (the backpack
// item being added to the consignment merchant while its price is asked),
// -1 without one.
int PendingConsignmentSlot();
void ClearConsignmentHighlight();
