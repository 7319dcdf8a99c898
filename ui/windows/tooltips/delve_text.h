#pragma once

#include <cstdint>

// The lines of an examined slot: a colour code and ten lines of text (line 1
// the title; the information window shows lines 1 to 8). The same layouts
// fill the slot descriptions of the tooltips.

inline constexpr int kDelveLines = 10;
inline constexpr int kDelveLineSize = 128;
// The colour code of a text without a con colour.
inline constexpr int kNoConColour = 10;

struct DelveText {
    int colour = kNoConColour;
    char lines[kDelveLines][kDelveLineSize] = {};

    // Line n (1-based); "" outside 1..10.
    const char* Line(int n) const;
    // Writes line n (1-based) from a format, cut to the line; outside
    // 1..10 nothing is written.
    void Set(int n, const char* format, ...);
};

// An item as the descriptions read it. typeByte: bits 0-5 the object type,
// bits 6-7 the damage type; b: speed, absorb or the ammunition bits; e:
// damage per second in tenths, armour factor, count, shield size or
// instrument; flags: bit 7 usable in the left hand, bit 6 two-handed, bits
// 0-3 a garden object's height; weight in tenths of pounds.
struct DelveItem {
    int typeByte = 0;
    int b = 0;
    char name[kDelveLineSize] = {};
    int icon = 0;
    int level = 0;
    int e = 0;
    int flags = 0;
    int weight = 0;
    int condition = 0;
    int durability = 0;
    int quality = 0;
    int bonus = 0;
};

// An ability, style, song or spell entry.
struct ListedAbility {
    char name[kDelveLineSize] = {};
    int icon = 0;
    int level = 0;
    int kind = 0;
    int requirement = 0;
    int opening = 0;
};

// Object types with lines of their own.
enum DelveObjectType : int {
    kObjectWeaponFirst = 1,
    kObjectFired = 5,
    kObjectStaff = 8,
    kObjectLongbow = 9,
    kObjectCrossbow = 10,
    kObjectCompositeBow = 15,
    kObjectThrown = 16,
    kObjectRecurveBow = 18,
    kObjectWeaponLast = 30,
    kObjectArmourFirst = 31,
    kObjectArmourLast = 40,
    kObjectMagical = 41,
    kObjectShield = 42,
    kObjectArrows = 43,
    kObjectBolts = 44,
    kObjectInstrument = 45,
    kObjectPoison = 46,
    kObjectTincture = 47,
    kObjectGem = 48,
    kObjectGarden = 49,
    kObjectPlainFirst = 50,
    kObjectPlainLast = 61,
};

// Ability kinds of line 3.
enum DelveAbilityKind : int {
    kAbilityPlain = 1,
    kAbilityStyle = 2,
    kAbilityMagical = 3,
    kAbilitySong = 4,
    kAbilityRealm = 5,
};

// The con colour code (-2..4) of an item level for a player level 0..50
// (higher levels read row 50, lower row 0).
int ItemConColour(int itemLevel, int playerLevel);
// The marker of a code ("---" .. "+++") appended within the line.
void AppendConMarker(char (&name)[kDelveLineSize], int code);

// Object type and damage type of the type byte; whether a weapon type has a
// damage line, and whether a weapon hides its left-hand line.
inline int ObjectTypeOf(int typeByte) { return typeByte & 0x3F; }
inline int DamageTypeOf(int typeByte) { return (typeByte >> 6) & 3; }
bool IsRangedWeapon(int objectType);
// The count of the plain item types: b × 256 + e, held to the int range.
int CountOf(const DelveItem& item);

// The shared line texts.
void SetWeightLine(DelveText& text, int line, int weight, bool countedItem);
void SetConditionLines(DelveText& text, int line, const DelveItem& item);
void SetLevelWordLine(DelveText& text, int line, int level);
void SetAmmunitionLines(DelveText& text, const DelveItem& item, bool alwaysPlural);
void SetWeaponDpsLine(DelveText& text, const DelveItem& item);
void SetArmourLines(DelveText& text, const DelveItem& item);
// "Opening: %s" or "Positional: %s" of an opening code; false for codes
// without a line. Attacker and defender openings run to maxOpening.
bool SetOpeningLine(DelveText& text, int line, int opening, int maxOpening);
void SetInstrumentLine(DelveText& text, int line, int requirement);

// The lines alone, without showing them (the player's level for the con
// colour is passed in).
void ComposeItemDelve(DelveText& text, const DelveItem& item, int playerLevel);
void ComposeConcentrationDelve(DelveText& text, const char* name, int points, const char* target);
void ComposeLevelDelve(DelveText& text, int level, const char* name);

// Puts the text into the information window's values and shows it.
void ShowDelveText(const DelveText& text, int icon);
