#pragma once

class CsvReader;

// The fig3 catalogue tables of "gamedata.mpk": which partial model fills each
// part slot of a figure row, the face, skin, eye, hair and decal choices, the
// tints, and the barding mesh-material lists of mounts. Each reader takes an
// open reader positioned after the two header lines, skips rows whose keys
// are out of range and returns 1; a missing field reads as 0. Every accessor
// answers 0 outside its bounds unless said otherwise.

int ReadFig3Map(CsvReader& reader);
int ReadFig3FaceMap(CsvReader& reader);
int ReadFig3SkinColorMap(CsvReader& reader);
int ReadFig3EyeColorMap(CsvReader& reader);
int ReadFig3HairColorMap(CsvReader& reader);
int ReadFig3Tints(CsvReader& reader);
int ReadFig3DecalMap(CsvReader& reader);
int ReadMeshMaterialList(CsvReader& reader);
int ReadHorseMaterialMap(CsvReader& reader);
int ReadHorseMap(CsvReader& reader);
int ReadHorseArmorThemeMap(CsvReader& reader);

// Partial-model index (1..1699) of part number index + 1 of slot group
// 0..9 of a figure row 0..249.
int GetFig3MapValue(int row, int group, int index);
int GetFaceMapValue(int index, int row);
int GetSkinColorMapValue(int index, int row);
int GetEyeColorMapValue(int index, int row);
int GetHairColorValue(int row, int component, int column, int entry);
// 0xRRGGBB of tint 0..999; -1 outside.
int GetTintColor(int tint);
int GetDecalMapValue(int row, int index);
int GetMeshMaterialListValue(int list, int index);
// The mesh-material list number of a part (0..2) and choice (0..39) of a
// horse model row; a row not in the table answers 0 and is added with 0.
int GetHorseMaterialList(int modelRow, int part, int choice);
int GetHorseMapValue(int column, int row);
int GetHorseArmorTheme(int theme, int index);

// Empties every table (the start-up state).
void ClearFigureCatalogueTables();
