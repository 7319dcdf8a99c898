#pragma once

#include <cstdint>

// Loading the game-data tables of "gamedata.mpk" into their records
// (game_records.h). Each loader gives false when its file cannot be opened;
// the table then stays as it was.

// Item catalogue, objects (with tints and bowsprit), siege, siege effects,
// spells and styles, each only when the one before succeeded; true when all
// succeeded and no effect template failed.
bool WldLoadGameTables();

bool WldLoadObjects();
bool WldLoadSiege();
bool WldLoadSiegeEffects();
// spells.csv, the spell and monster effects and sets, spweapons.csv and the
// effect templates; error is set when an effect template fails.
bool WldLoadSpells(bool* error);
bool WldLoadSpellEffects(const char* file, const char* archive);
bool WldLoadMonsterEffects(const char* file, const char* archive);
bool WldLoadMonsterEffectSets(const char* file, const char* archive);
// Registers the effect template NIFs of a table under base + id.
bool WldLoadEffectTemplate(const char* file, const char* archive, int base, bool* error);
bool WldLoadStyles();
// At zone entry.
bool WldLoadStyleMaps();
bool WldLoadInsignia();
bool WldLoadPatterns();
bool WldLoadHair();
// At zone entry, after the table was cleared (ClearJumpPoints).
bool WldLoadJumpPoints();
void ClearJumpPoints();

// Releases what the tables hold at shutdown.
void WldFreeGameTables();

// The colour of tint 1..199, white outside.
std::uint32_t WldGetTintColor(int tint);
// Bowsprit entry 1..14, 0 outside.
int WldGetBowspritEntry(int entry);

// The path of "gamedata.mpk" in the installation.
const char* GameDataArchive();
