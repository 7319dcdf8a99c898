/*
 * Defines the slot table; other realms fall back to 0.
 */
#include "ui/pregame/screens/character_slots.h"

CharacterSlotRecord CharacterSlots[kCharacterSlots];

int RealmSlotBase(int realm) { return realm >= 1 && realm <= 3 ? (realm - 1) * kSlotsPerRealm : 0; }
