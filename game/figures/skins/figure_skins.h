#pragma once

#include <cstdint>

#include "engine/core/object/object_ref.h"

class CsvReader;
class NiSourceTexture;
class NiTexturingProperty;

// Figure skins: numbered textures 1..7999 listed by "skins.csv", "pskins.csv"
// and "mskins.csv", loaded on first use from their skin archives, applied to
// figure parts now or through a queue that spreads the loads over frames,
// and released when nothing but the table has held them for a while.

inline constexpr int kSkinNumbers = 8000;
inline constexpr int kSkinNameSize = 52;

// Table 0: plain skins; 1: multi-texture skins; 2: material skins.
enum SkinTable : int {
    kPlainSkins = 0,
    kMultiSkins = 1,
    kMaterialSkins = 2,
};

struct SkinRecord {
    char acName[kSkinNameSize] = {};
    int iArchive = 0;
    int iMultiKind = 0;
    ObjectRef<NiSourceTexture> spTexture;
    int iSource = 0;
    int iPreload = 0;
    int iIdleCount = 0;
    bool bLoadTried = false;
    bool bSettled = false;
    bool bMaterialBound = false;
    int iMaterialSkin = 0;
    int iChannel = 0;
    int iMaterialFlag = 0;
};

// Reads the three tables from the data folder's "gamedata.mpk"; without
// delayed loading every listed skin loads at once. Names keep at most 51
// characters.
void LoadSkinTables(bool bLooseFiles, bool bDelayLoading, bool bHousingAllowed);
// The rows of one table (source 0 "skins.csv", 1 "pskins.csv", 3
// "mskins.csv") from a reader past its two header lines.
void ReadSkinTableRows(CsvReader& kReader, int iSource, bool bDelayLoading);
// The same from the archive at the path.
void LoadSkinTablesFrom(const char* pcArchivePath, bool bLooseFiles, bool bDelayLoading, bool bHousingAllowed);
// The record of a number and table; null outside 1..7999 and 0..2.
const SkinRecord* GetSkinRecord(int iNumber, int iTable);
// Where a skin's texture is read from: "archive://<archive>:<name>" for a
// skin in an archive, else "<folder>/<name>".
void SkinPath(const SkinRecord& kRecord, char* pcOut, int iSize);
// The skin's texture, loaded on first use; none when it cannot be loaded.
ObjectRef<NiSourceTexture> GetSkinTexture(int iNumber, int iTable);
// Puts the skin on the property now: table 0 as its base texture, table 1 as
// the map its multi kind names.
void ApplySkin(NiTexturingProperty* pkProperty, int iNumber, int iTable, bool bFlag);
// A new texturing property with the plain skin, applied now or, while many
// skins load in this frame, by the deferred queue.
ObjectRef<NiTexturingProperty> CreateSkinProperty(int iNumber, int iFigure);
void ApplySkinDeferred(NiTexturingProperty* pkProperty, int iNumber, bool bFlag, int iFigure);
// Once per world frame: up to three queued applications when no skin loaded
// in this frame.
void ProcessDeferredSkins();
// Queued applications of a figure.
int PendingSkinCount(int iFigure);
bool IsSkinSettled(int iNumber, int iTable, bool bWithMaterial);
// Marks a plain skin (or the material skin it takes its texture from) for
// the zone preload; the object rows mark the skins they list.
void MarkSkinUsed(int iNumber);
// Zone entry: empties the queue; entering the preload zone loads every
// marked skin of the plain and material tables and keeps them loaded until
// the next zone entry, any other zone ends that.
void PreloadMarkedSkins(int iZone);
// Releases textures that only the table has held for more than 200 calls
// (not the preloaded ones while they are kept).
void ReleaseIdleSkins();
void ReleaseAllSkins();
void FreeSkinTables();
void FlushDeferredSkins();
// Skins loaded since start.
int CountLoadedSkins();
