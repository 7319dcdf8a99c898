#pragma once

#include <string>

// Conversion between the classic figure (a model with a 3-bit variant) and
// the new figure (appearance A1-A5, B1-B7), by four tables of the game data
// archive, and the character version table that picks one per race and
// gender.

enum ClassicToFig3Field : int {
    kFig3B1 = 0,
    kFig3B2 = 1,
    kFig3B3 = 2,
    kFig3B4 = 3,
    kFig3LastA = 4,  // the fifth A value, which also gives B7 - 1
    kFig3A1 = 10,    // A1-A5 are kFig3A1 + 0..4
};

// Each loads one table from the archive (default "gamedata.mpk" of the data
// folder); false and a debug-log line when the table does not open.
bool LoadFig3ToFigMain(const std::string& archive);
bool LoadFig3ToFigHairColor(const std::string& archive);
bool LoadFigToFig3Main(const std::string& archive);
bool LoadFigToFig3HairColor(const std::string& archive);
// All four from the game data archive.
void LoadFigureConversionTables();

// 0 when an index is out of range.
int Fig3ToClassicModel(int raceRow, int b1, int gender, int b7Minus1);
int Fig3ToClassicVariant(int raceRow, int b5);
// A value of the model's entry: B1-B4 and the fifth A value 0 when the
// model is not listed, A1-A5 4.
int ClassicToFig3(int model, int field);
int ClassicToFig3HairColor(int variant, int raceRow);

// 0 all classic, 1 all new, 2 mixed (the horse entry counts too).
int GetCharacterVersionSummary();
// Writes every race and gender's version and "500-0" to user.dat.
void SaveCharacterVersions();

// Converts a slot record: toward the classic figure when mode is not 0 and
// either mode is not -1 or the new figures are on and the slot's race and
// gender use them; else, with a model, toward the new figure.
void ConvertSlotAppearance(int slot, int mode);
