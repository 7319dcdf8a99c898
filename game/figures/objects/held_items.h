#pragma once

// The four held-item slots of an object's figure.

// Re-apply the held-item slots after a display state bit was switched on
// or off.
void ApplyHeldItemsStateOn(int object);
void ApplyHeldItemsStateOff(int object);
// Attaches the models of the four held-item slots to the object's figure
// and starts or stops their effects.
void GameObjectAttachHeldItems(int object);
