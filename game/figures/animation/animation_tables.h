#pragma once

// The per-figure action tables: "anims.csv" (actions outside combat),
// "canims.csv" (combat actions and one per-figure value), "animsound.csv"
// (creature sounds of animations) and "emotes.csv", from "gamedata.mpk".
inline constexpr int kAnimationFigures = 500;
inline constexpr int kFigureActions = 200;

class CsvReader;

// Every table is cleared first; a row whose key is out of range ends that
// table's read. A missing file is logged and ends the load there.
void LoadAnimationTables(const char* pcArchivePath);
void LoadEmoteTable(const char* pcArchivePath);
// The readers behind the loads, each replacing its own table from an open
// reader.
void ReadActionTable(CsvReader& kReader);
void ReadCombatActionTable(CsvReader& kReader);
void ReadAnimationSoundTable(CsvReader& kReader);
void ReadEmoteTable(CsvReader& kReader);
// The animation template of an action for a figure number (1..499): the
// action's own entry, else the figure's action 0; in combat the combat
// entry, else action 4 for the weapon actions 5, 6, 7, 14 and 21, else
// action 0. 0 for a figure or action outside the table.
int GetFigureAnimationId(int iFigure, int iAction, bool bCombat);
// Value 133 of the figure's combat row.
int GetFigureCombatValue(int iFigure);
// The creature sound of an animation (1..199) of a figure; 0 when none.
int GetAnimationSound(int iFigure, int iAnimation);
// Values A and B of an emote (1..99); 0 outside.
int GetEmoteValue(int iEmote, int iWhich);
