#pragma once

// A pressed quick-bar slot's object acted on as the slot kind of its window
// says: an inventory item (slot kind 5) is used, by its slot, or by its
// first or second use for indexes from 1000 and 2000. Other kinds act on
// nothing here (interface commands post their own events when pressed).
void ActOnQuickbarSlot(int index, int slotKind);
