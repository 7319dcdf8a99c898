/*
 * Fills the zone's tree map from a table and manages the texture slots its rows refer to. Reading
 * a row only registers texture names; GetTreeTexture loads the image on first use and counts it,
 * and ReleaseTreeTexture drops it with the last use. Map and slots both live in the shared tree
 * world, where index 0 stands for none, so lookups can return it as a plain failure.
 */
#include "game/environment/trees/tree_map.h"

#include <strings.h>

#include <cstdarg>
#include <cstring>

#include "game/environment/trees/tree_names.h"
#include "game/environment/trees/tree_switches.h"
#include "game/environment/trees/tree_world.h"
#include "game/world/log_hooks.h"
#include "util/csv/csv_reader.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_file.h"
#include "util/text/bounded_text.h"

namespace {

constexpr int kTextFields = 256;
constexpr float kPercent = 0.01f;
constexpr int kLogSize = 1024;


void ReadRow(CsvReader& kReader, int iIndex)
{
    TreeMapEntry& kEntry = Trees().kMap[size_t(iIndex)];
    // Cleared before the model test, so a row without a model leaves an empty entry and not an
    // older tree's values.
    kEntry = TreeMapEntry{};
    char acName[kTextFields];
    char acModel[kTextFields];
    char acBark[kTextFields];
    char acLeaf[kTextFields];
    // Each read takes the next column, so the order of these calls is the column order of the
    // table.
    kReader.GetString(acName, kTextFields, "");
    kReader.GetString(acModel, kTextFields, "");
    kReader.GetString(acBark, kTextFields, "");
    kReader.GetString(acLeaf, kTextFields, "");
    if (acModel[0] == '\0')
        return;
    CopyBounded(kEntry.acName, sizeof(kEntry.acName), acName);
    CopyBounded(kEntry.acModel, sizeof(kEntry.acModel), acModel);
    char acPath[2 * kTextFields];
    FormatBounded(acPath, sizeof(acPath), "%s/%s", kTreesFolderName, acBark);
    kEntry.iBranchTexture = RegisterTreeTexture(acPath);
    FormatBounded(acPath, sizeof(acPath), "%s/%s", kTreesFolderName, acLeaf);
    kEntry.iLeafTexture = RegisterTreeTexture(acPath);
    kEntry.iHeightOffset = kReader.GetInt(0);
    const int iScale = kReader.GetInt(0);
    // A zero or absent scale counts as 100 percent, giving 1.0; 150 gives 1.5.
    kEntry.fScale = float(iScale == 0 ? 100 : iScale) * kPercent;
    for (int& iSeed : kEntry.aiSeeds)
        iSeed = kReader.GetInt(0);
    // Absent colour columns default to 100, 100 and 0 percent, stored as 1, 1 and 0.
    for (float* pfColours : {kEntry.afBranchColours, kEntry.afLeafColours}) {
        pfColours[0] = float(kReader.GetInt(100)) * kPercent;
        pfColours[1] = float(kReader.GetInt(100)) * kPercent;
        pfColours[2] = float(kReader.GetInt(0)) * kPercent;
    }
    kEntry.iKind = kReader.GetInt(0);
}

}  // namespace

bool RawTreeData()
{
    int iValue = 0;
    IniGetInt(UserSettingsPath().c_str(), "main", "rawtreedata", &iValue, 0, false);
    return iValue != 0;
}

void OpenTreeTable(CsvReader& kReader, const char* pcTable, const char* pcArchive)
{
    // An open loose table is kept only with the switch on; otherwise the archive's table takes its
    // place.
    if (!RawTreeData() || !kReader.IsOpen())
        kReader.Open(pcTable, GetFolderPath(kTreesFolder, pcArchive), false, 1);
}

void LoadTreeMap()
{
    CsvReader kReader("treemap.csv", 2);
    OpenTreeTable(kReader, "treemap.csv", "treemap.mpk");
    ReadTreeMap(kReader);
}

void ReadTreeMap(CsvReader& kReader)
{
    TreeWorld& kTrees = Trees();
    for (TreeMapEntry& kEntry : kTrees.kMap)
        kEntry = TreeMapEntry{};
    int i = kTreeMapFirst;
    if (kReader.IsOpen()) {
        for (; i < kTreeMapSize; ++i) {
            kReader.NextRow();
            ReadRow(kReader, i);
        }
    }
    // The loop runs to the end of the map however few rows the table has, so the count is either
    // the full size or, with no open table, the first index.
    kTrees.iMapCount = i;
}

int FindTreeByName(const char* pcFileName)
{
    if (!pcFileName)
        return 0;
    const char* pcBase = TreeBaseName(pcFileName);
    const size_t uiLength = std::strlen(pcBase);
    TreeWorld& kTrees = Trees();
    for (int i = 1; i < kTrees.iMapCount; ++i) {
        const char* pcName = kTrees.kMap[size_t(i)].acName;
        // Unnamed entries are passed over; among equal names the lowest index wins.
        if (pcName[0] != '\0' && std::strlen(pcName) == uiLength && strcasecmp(pcName, pcBase) == 0)
            return i;
    }
    return 0;
}

int FindTreeForFixture(const char* pcFileName)
{
    const int iIndex = FindTreeByName(pcFileName);
    // A zero tree flag hides every tree except those of the SpeedTree-only kind.
    if (iIndex != 0 && TreeModes().iTreeFlag == 0 && Trees().kMap[size_t(iIndex)].iKind != kTreeSpeedTreeOnlyKind)
        return 0;
    return iIndex;
}

int RegisterTreeTexture(const char* pcName)
{
    auto& kTextures = Trees().kTextures;
    // All slots are searched before a free one is taken, so a name sitting behind a gap is not
    // registered twice.
    for (int s = 1; s < kTreeTextureSlots; ++s)
        if (kTextures[size_t(s)].acName[0] != '\0' && strcasecmp(kTextures[size_t(s)].acName, pcName) == 0)
            return s;
    for (int s = 1; s < kTreeTextureSlots; ++s) {
        if (kTextures[size_t(s)].acName[0] == '\0') {
            CopyBounded(kTextures[size_t(s)].acName, sizeof(kTextures[size_t(s)].acName), pcName);
            return s;
        }
    }
    return 0;
}

NiSourceTexture* GetTreeTexture(int iSlot)
{
    if (iSlot < 1 || iSlot >= kTreeTextureSlots)
        return nullptr;
    TreeTextureSlot& kSlot = Trees().kTextures[size_t(iSlot)];
    if (kSlot.acName[0] == '\0')
        return nullptr;
    if (!kSlot.spTexture) {
        NiTexturePrefs kPrefs;
        kPrefs.m_ePixelLayout = NiTexturePrefs::PREF_LAYOUT_DEFAULT;
        kPrefs.m_eMipMapped = NiTexturePrefs::MIPMAP_YES;
        kPrefs.m_eAlphaFormat = NiTexturePrefs::ALPHA_DEFAULT;
        kSlot.spTexture = NiSourceTexture::CreateFromFile(kSlot.acName, kPrefs);
    }
    // Counted even when the load gave null, so every call on a named slot needs its release. A
    // failed load is tried again next time.
    ++kSlot.iUseCount;
    return kSlot.spTexture;
}

void ReleaseTreeTexture(int iSlot)
{
    if (iSlot < 1 || iSlot >= kTreeTextureSlots)
        return;
    TreeTextureSlot& kSlot = Trees().kTextures[size_t(iSlot)];
    // An extra release is held at zero. The name stays, so the slot number remains valid and the
    // next use reloads the texture.
    if (--kSlot.iUseCount < 1) {
        kSlot.iUseCount = 0;
        kSlot.spTexture = nullptr;
    }
}

void ClearTreeTextures()
{
    // Names go as well, so slot numbers stored in map entries lose their meaning until the map is
    // read again.
    for (TreeTextureSlot& kSlot : Trees().kTextures)
        kSlot = TreeTextureSlot{};
}

void TreeLog(const char* pcFormat, ...)
{
    char acFormat[kLogSize];
    // Only the prefix is joined here; the caller's percent codes pass through "%s" untouched and
    // are filled in by the second formatting.
    FormatBounded(acFormat, sizeof(acFormat), "TREE LOG: %s", pcFormat);
    char acLine[kLogSize];
    std::va_list kArguments;
    va_start(kArguments, pcFormat);
    FormatBoundedV(acLine, sizeof(acLine), acFormat, kArguments);
    va_end(kArguments);
    const size_t uiLength = std::strlen(acLine);
    // A line break is added only when the text does not already end in one.
    WorldDebugLog(uiLength > 0 && acLine[uiLength - 1] == '\n' ? "%s" : "%s\n", acLine);
}
