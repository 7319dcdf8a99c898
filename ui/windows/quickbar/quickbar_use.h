#pragma once

// A quick-bar slot's object used as the slot kind of its window says (the
// trade window's selection rules with the quick bars' own): a spell is
// cast, an ability used, an item used by its slot or by its first or second
// use for indexes from 1000 and 2000, an interface command posted.

// A pressed slot (the interface's quick-bar event).
void ActOnQuickbarSlot(int index, int slotKind);
// A slot's describe request (the interface's quick-bar describe event): the
// information window describes the object, or, when it shows that object's
// description already, is hidden and forgets it.
void DescribeQuickbarSlot(int slotKind, int index);
// A quick-bar key: does nothing while the pointer is over an interface
// window.
void UseQuickbarSlot(int index, int slotKind);
// A quick-bar key for a slot of a bar's bank (quickbar 0-2, bank 1-10 or 0
// for the shown one, slot 0-9); an empty slot does nothing.
void UseQuickbarKey(int quickbar, int bank, int slot);
