#pragma once

// The Sell and Destroy keys act on the icon the interface is dragging.

// A dragged backpack item is sold to the merchant (at most every 200 ms), a
// dragged trainer row is trained (at most once a second).
void SellDraggedItem();
// Asks whether to destroy the dragged backpack item.
void DestroyDraggedItem();
