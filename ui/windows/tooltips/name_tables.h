#pragma once

// Localized words for the small numbers that item and ability descriptions
// carry: weapon, armour, shield, instrument and damage types, style openings
// and positions, and arrow and bolt qualities. BuildNameTables fills them
// once after the string table is loaded; readers check an index against the
// table's length (NameAt does) before use.

inline constexpr int kShortName = 20;
inline constexpr int kLongName = 32;

struct NameTables {
    char instruments[4][kShortName] = {};
    char songRequirements[20][kShortName] = {};
    char shieldSizes[10][kShortName] = {};
    char weaponTypes[31][kShortName] = {};
    char damageTypes[4][kShortName] = {};
    char armourTypes[10][kShortName] = {};
    char attackerOpenings[10][kLongName] = {};
    char defenderOpenings[10][kLongName] = {};
    char stylePositions[10][kLongName] = {};
    char ammunitionRanges[4][kLongName] = {};
    char ammunitionDamage[4][kLongName] = {};
    char ammunitionAccuracy[4][kLongName] = {};
};

const NameTables& GetNameTables();
void BuildNameTables();

// The entry of a table, or none for an index outside it.
template <int Rows, int Width>
const char* NameAt(const char (&table)[Rows][Width], int index)
{
    return index >= 0 && index < Rows ? table[index] : nullptr;
}
