#include "ui/pregame/screens/character_slots.h"

CharacterSlotRecord CharacterSlots[kCharacterSlots];
