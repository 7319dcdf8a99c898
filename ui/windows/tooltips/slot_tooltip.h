#pragma once

#include <string>

// The coloured text of a slot's description: the name in the colour of its
// code, then lines 2, 3 and 5 to 9 (line 4 is never shown).
const std::string& BuildSlotTooltip(int source, int index);
// The result of the last build; empty when the slot had no name.
const std::string& SlotTooltipText();
// The description kind of a slot source number.
int SlotKindOfSource(int source);
// The colour mark of a con colour code; white outside -2..4.
const char* SlotColourMark(int code);
