#pragma once

#include <string>

// The character values the attribute, resist and free-level tooltips break
// down.
struct AttributeValues {
    int total = 0;
    int buff = 0;
    int realmAbility = 0;
    int item = 0;
    int itemCap = 0;
    int vampiir = 0;
};

struct ResistValues {
    int total = 0;
    int second = 0;
    int buff = 0;
    int item = 0;
    int itemCap = 0;
};

inline constexpr int kTooltipAttributes = 8;
inline constexpr int kTooltipResists = 9;
// Attribute index of Constitution (order Strength, Dexterity, Constitution,
// Quickness, Intelligence, Piety, Empathy, Charisma).
inline constexpr int kConstitution = 2;

struct TooltipSheet {
    AttributeValues attributes[kTooltipAttributes];
    int constitutionLoss = 0;
    ResistValues resists[kTooltipResists];
    int freeLevelState = 0;
    int freeLevelMs = 0;
};

// Attribute 0..7 and resist 0..8 breakdowns; "" outside.
std::string AttributeTooltip(const TooltipSheet& sheet, int attribute);
std::string ResistTooltip(const TooltipSheet& sheet, int resist);
// The free-level text of a state (1..5; "" for others), with "%time%" for
// states 3 and 4.
std::string FreeLevelTooltip(int state);
// "%d days %d hours %d minutes" of whole minutes.
std::string FreeLevelTime(int minutes);
// The champion level text of the level and the experience total.
std::string ChampionTooltip(int level, int experience);
