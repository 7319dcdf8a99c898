#pragma once

class CsvReader;
class NiSourceTexture;

// The zone's tree map ("treemap.csv") and the tree textures it names.

inline constexpr int kTreesFolder = 22;  // "Zones\Trees"
inline constexpr const char* kTreesFolderName = "Zones\\Trees";

// Reads "treemap.csv": loose (two header lines) when user.dat "rawtreedata"
// is set and the file opens, else from "treemap.mpk" in the trees folder
// (one header line). Rows go to indices 2 to 127 in file order; a row
// without a model takes its index and stays empty.
void LoadTreeMap();
// The rows of an open table (header lines already skipped).
void ReadTreeMap(CsvReader& kReader);
// True when user.dat [main] "rawtreedata" is set.
bool RawTreeData();
// A tree table opened loose (already, two header lines) stays when
// "rawtreedata" is set; otherwise the reader opens the table from the
// archive in the trees folder, one header line.
void OpenTreeTable(CsvReader& kReader, const char* pcTable, const char* pcArchive);
// The map index whose name equals the file name's base name and extension
// (same length, any case); 0 when none.
int FindTreeByName(const char* pcFileName);
// As FindTreeByName, but 0 while classic trees are chosen and the tree is
// not a SpeedTree-only tree.
int FindTreeForFixture(const char* pcFileName);

// The slot of the texture name (any case), registered in the first free
// slot from 1 when new; 0 when the table is full.
int RegisterTreeTexture(const char* pcName);
// Loads the texture on first use and counts one use; null when it does not
// load or the slot is 0 or unnamed.
NiSourceTexture* GetTreeTexture(int iSlot);
void ReleaseTreeTexture(int iSlot);
void ClearTreeTextures();

// "TREE LOG: " and the text, as one line of the debug log.
void TreeLog(const char* pcFormat, ...) __attribute__((format(printf, 1, 2)));
