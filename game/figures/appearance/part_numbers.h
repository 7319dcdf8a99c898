#pragma once

// Which variant of every part mesh an object's figure shows, from its
// monster row, its worn items, its hood and its helmet. Part number 28 is
// the bare part name, 29 a name no model holds (the part is not shown).

void DefaultPartNumbers(int object, int monster, int model);
// 1, or 0 for object 0.
int PartNumbersFromWornItems(int object);
void PartNumbersFromItem(int colour, int variant, int object, int item, int figure, int monster, int model,
                         bool covered, int slot, int partMode);
// Writes the part numbers into the template's part slots (when its model is
// loaded) before the figure is made or rebuilt.
void PushPartNumbers(int object, int model);
void RememberPartNumbers(int object);
bool PartNumbersUnchanged(int object);
// What a cloak's hood does: 0 no hood, 1 hood down, 2 hood up, 3 a hood that
// never changes the figure.
int HoodPart(int cloakItem, int hoodUp);
// HoodPart of the cloak the object wears.
int ObjectHoodPart(int object);
// The figure models whose hair and helmet part a full helmet leaves alone.
bool KeepsHairUnderHelmet(int model);
