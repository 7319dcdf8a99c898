#pragma once

// The Sell and Destroy keys act on the icon the interface is dragging, the
// Craft and Information keys on the object it has selected.

// A dragged backpack item is sold to the merchant (at most every 200 ms), a
// dragged trainer row is trained (at most once a second).
void SellDraggedItem();
// Asks whether to destroy the dragged backpack item.
void DestroyDraggedItem();
// Shows the crafting window for the selected backpack item; refused
// without one.
void CraftSelectedItem();
// Asks for the information on the selected object.
void DelveSelectedItem();
