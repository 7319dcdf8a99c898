#pragma once

// What the selection actions read of the player's spell, style and ability
// tables and send for them. The client, which owns those tables and the
// messages, installs them at start-up; until then nothing is found.

// Kinds of a spell-line place.
enum SpellPlaceKind : int {
    kSpellPlaceEmpty = 0,
    kSpellPlaceAbility = 1,
    kSpellPlaceSpell = 2,
};

// The list slot kinds whose entries the lookups find: the skills list, the
// readied spell icons, the style list, the ability lines and the
// specialisations.
enum ListSlotKind : int {
    kListSlotSkills = 2,
    kListSlotReadied = 3,
    kListSlotStyles = 12,
    kListSlotAbilityLines = 13,
    kListSlotSpecialisations = 14,
};

struct SelectionLookups {
    // The place line index / 100, place index % 100 of the spell lines: its
    // kind, and for a spell its name (which becomes the spell the next
    // spell-use request sends).
    int (*spellPlace)(int index, char* name, int size) = [](int, char*, int) { return 0; };
    // The spell, ability or style of a list slot kind (2, 3, 12, 13, 14) and
    // index; a found one is what the next ability-use request sends.
    bool (*listEntry)(int slotKind, int index) = [](int, int) { return false; };
    // Messages 125 and 187 for the entry found last, and 237.
    void (*sendSpellUse)() = [] {};
    void (*sendAbilityUse)() = [] {};
    void (*sendAbilityListUse)(int value) = [](int) {};
    // The first free of the 40 inventory places, -1 when all are taken.
    int (*freeInventoryPlace)() = [] { return -1; };
};

SelectionLookups& SelectionTables();
