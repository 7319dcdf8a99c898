#include "game/figures/skins/figure_skins.h"

#include <array>
#include <cstring>
#include <deque>
#include <vector>

#include "engine/core/property/ni_texture_slot.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/render/texture/ni_source_texture.h"
#include "game/state/player/player_session.h"
#include "game/world/log_hooks.h"
#include "util/csv/csv_reader.h"
#include "util/folders/data_folders.h"
#include "util/text/bounded_text.h"
#include "util/text/file_names.h"

namespace {

constexpr int kTables = 3;
constexpr int kFigureIndexes = 1000;
constexpr int kIdleCallsBeforeRelease = 200;
constexpr int kLoadsBeforeDeferring = 3;
constexpr int kBatchesPerFrame = 3;
constexpr int kPathSize = 512;
// Rows read their name into a wider field; the record keeps 51 characters.
constexpr int kRowNameSize = 62;
// The one zone whose entry loads every skin marked by the object rows.
constexpr int kPreloadZone = 163;

enum SkinSource : int {
    kSkinsSource = 0,
    kPlayerSkinsSource = 1,
    kHousingSource = 2,
    kMaterialSource = 3,
};

// Multi kinds and the maps they fill.
constexpr int kDarkKind = 2;
constexpr int kGlowKind = 3;
constexpr int kGlossKind = 4;
constexpr int kBumpKind = 6;
constexpr int kDetailKind = 7;

struct PendingSkin {
    ObjectRef<NiTexturingProperty> spProperty;
    int iNumber = 0;
    int iTable = 0;
    bool bFlag = false;
    int iFigure = 0;
};

struct SkinState {
    std::array<std::array<SkinRecord, kSkinNumbers>, kTables> aTables;
    // The records handed out since the tables were last freed: only they can
    // differ from an empty record, so freeing resets them alone.
    std::array<std::array<bool, kSkinNumbers>, kTables> aHandedOut{};
    std::vector<SkinRecord*> kHandedOut;
    std::deque<PendingSkin> kQueue;
    std::array<int, kFigureIndexes> aiPending{};
    bool bLooseFiles = false;
    bool bHousingAllowed = false;
    // While on, marked skins stay loaded however long they are idle.
    bool bZonePreload = false;
    int iLoadedTotal = 0;
    int iLoadedThisFrame = 0;
};

SkinState& State()
{
    static SkinState kState;
    return kState;
}

SkinRecord* Record(int iNumber, int iTable)
{
    if (iNumber < 1 || iNumber >= kSkinNumbers || iTable < 0 || iTable >= kTables)
        return nullptr;
    SkinState& kState = State();
    const auto uiTable = static_cast<std::size_t>(iTable);
    const auto uiNumber = static_cast<std::size_t>(iNumber);
    SkinRecord* pkRecord = &kState.aTables[uiTable][uiNumber];
    if (!kState.aHandedOut[uiTable][uiNumber]) {
        kState.aHandedOut[uiTable][uiNumber] = true;
        kState.kHandedOut.push_back(pkRecord);
    }
    return pkRecord;
}

const char* FolderOf(int iSource)
{
    switch (iSource) {
    case kPlayerSkinsSource:
        return GetFolderName(10);
    case kMaterialSource:
        return GetFolderName(6);
    case kHousingSource:
        return "zirodova/nifs";
    default:
        return GetFolderName(5);
    }
}

const char* PrefixOf(int iSource)
{
    return iSource == kPlayerSkinsSource ? "pskin" : iSource == kMaterialSource ? "mskin" : "skin";
}

int ChannelOf(const char* pcLetter)
{
    switch (pcLetter[0]) {
    case 'a':
        return 3;
    case 'b':
        return 2;
    case 'g':
        return 1;
    case 'n':
        return 4;
    default:
        return 0;
    }
}

void ClearRecord(SkinRecord& kRecord)
{
    kRecord.spTexture = nullptr;
    kRecord.bLoadTried = false;
    kRecord.iIdleCount = 0;
    kRecord.bSettled = false;
}

void LoadSkin(SkinRecord& kRecord, int iNumber)
{
    if (kRecord.bMaterialBound)
        return;
    kRecord.bLoadTried = true;
    char acPath[kPathSize];
    SkinPath(kRecord, acPath, sizeof acPath);
    char acDds[kReplaceExtensionBufferSize];
    ReplaceExtension(acDds, acPath, "dds");
    const bool bArchive = std::strncmp(acPath, "archive://", 10) == 0;
    const bool bKeepOwnExtension = kRecord.iMultiKind == kGlossKind || kRecord.iMultiKind == kBumpKind;
    const char* pcLoad = nullptr;
    if (!bKeepOwnExtension && (bArchive || FileExists(acDds)))
        pcLoad = acDds;
    else if (bArchive || FileExists(acPath))
        pcLoad = acPath;
    NiTexturePrefs kPrefs;
    kPrefs.m_ePixelLayout = NiTexturePrefs::PREF_LAYOUT_DEFAULT;
    kPrefs.m_eMipMapped = NiTexturePrefs::MIPMAP_YES;
    kPrefs.m_eAlphaFormat = NiTexturePrefs::ALPHA_DEFAULT;
    if (pcLoad)
        kRecord.spTexture = NiSourceTexture::CreateFromFile(pcLoad, kPrefs);
    if (!kRecord.spTexture) {
        WorldCriticalAndDebugLog(kRecord.iMultiKind == 0 ? "Error Loading Skin #%d (%s)!\n"
                                                    : "Error Loading MultiSkin #%d (%s)!\n",
                            iNumber, acPath);
        return;
    }
    ++State().iLoadedTotal;
    ++State().iLoadedThisFrame;
}

void ReadTable(const char* pcName, const char* pcArchive, int iSource, bool bDelayLoading)
{
    CsvReader kReader(pcName, pcArchive, 2);
    ReadSkinTableRows(kReader, iSource, bDelayLoading);
}

}  // namespace

void ReadSkinTableRows(CsvReader& kReader, int iSource, bool bDelayLoading)
{
    SkinState& kState = State();
    while (kReader.NextRow()) {
        const int iNumber = kReader.GetInt(0);
        if (iNumber < 1 || iNumber >= kSkinNumbers)
            continue;
        kReader.SkipField();
        char acName[kRowNameSize];
        kReader.GetString(acName, sizeof acName, "");
        int iMultiKind = kReader.GetInt(0);
        if (iSource == kMaterialSource)
            iMultiKind = 0;
        const int iArchive = kReader.GetInt(0);
        kReader.SkipField();
        int iRowSource = iSource;
        if (iSource == kSkinsSource) {
            kReader.SkipField();
            if (kReader.GetInt(0) != 0) {
                if (!kState.bHousingAllowed)
                    continue;
                iRowSource = kHousingSource;
            }
        }
        const int iMaterialSkin = kReader.GetInt(0);
        char acChannel[8];
        kReader.GetString(acChannel, sizeof acChannel, "r");
        const int iMaterialFlag = kReader.GetInt(0);
        const int iTable = iSource == kMaterialSource ? kMaterialSkins : iMultiKind != 0 ? kMultiSkins : kPlainSkins;
        SkinRecord& kRecord = *Record(iNumber, iTable);
        kRecord = SkinRecord{};
        CopyBounded(kRecord.acName, sizeof kRecord.acName, acName);
        kRecord.iArchive = iArchive;
        kRecord.iMultiKind = iMultiKind;
        kRecord.iSource = iRowSource;
        kRecord.bMaterialBound = iMaterialSkin != 0;
        kRecord.iMaterialSkin = iMaterialSkin;
        kRecord.iChannel = ChannelOf(acChannel);
        kRecord.iMaterialFlag = iMaterialFlag;
        if (!bDelayLoading)
            LoadSkin(kRecord, iNumber);
    }
}

namespace {

bool WorldSessionRuns()
{
    return Session().records.state != nullptr;
}

void ApplyPending(PendingSkin& kPending)
{
    ApplySkin(kPending.spProperty, kPending.iNumber, kPending.iTable, kPending.bFlag);
    kPending.spProperty = nullptr;
    if (kPending.iFigure >= 0 && kPending.iFigure < kFigureIndexes)
        --State().aiPending[static_cast<std::size_t>(kPending.iFigure)];
}

// Applies now, or queues when the world runs, the skin is not loaded yet and
// more than three skins loaded in this frame.
void ApplyOrDefer(NiTexturingProperty* pkProperty, int iNumber, int iTable, bool bFlag, int iFigure)
{
    const SkinRecord* pkRecord = Record(iNumber, iTable);
    const bool bDefer = WorldSessionRuns() && iFigure >= 1 && iFigure < kFigureIndexes && !bFlag && pkRecord &&
                        !IsSkinSettled(iNumber, iTable, false) && !pkRecord->spTexture &&
                        State().iLoadedThisFrame > kLoadsBeforeDeferring;
    if (!bDefer) {
        ApplySkin(pkProperty, iNumber, iTable, bFlag);
        return;
    }
    State().kQueue.push_back({pkProperty, iNumber, iTable, bFlag, iFigure});
    ++State().aiPending[static_cast<std::size_t>(iFigure)];
}

void SetMultiMap(NiTexturingProperty& kProperty, int iKind, NiSourceTexture* pkTexture)
{
    constexpr uint32_t kClamp = NiTextureSlot::WRAP_S_WRAP_T;
    constexpr uint32_t kFilter = NiTextureSlot::FILTER_BILERP_MIPNEAREST;
    if (iKind == kBumpKind) {
        auto* pkBump = new NiBumpMapSlot;
        pkBump->SetTexture(pkTexture);
        pkBump->m_uiTexCoord = 1;
        pkBump->m_eClamp = kClamp;
        pkBump->m_eFilter = kFilter;
        kProperty.SetBumpMap(pkBump);
        return;
    }
    auto* pkSlot = new NiTextureSlot(pkTexture, 1, kClamp, kFilter);
    switch (iKind) {
    case kDarkKind:
        kProperty.SetMap1(pkSlot);
        break;
    case kGlowKind:
        kProperty.SetMap4(pkSlot);
        break;
    case kGlossKind:
        kProperty.SetMap3(pkSlot);
        break;
    case kDetailKind:
        kProperty.SetMap2(pkSlot);
        break;
    default:
        kProperty.SetDecalMap(0, pkSlot);
        break;
    }
}

}  // namespace

void LoadSkinTablesFrom(const char* pcArchivePath, bool bLooseFiles, bool bDelayLoading, bool bHousingAllowed)
{
    SkinState& kState = State();
    kState.bLooseFiles = bLooseFiles;
    kState.bHousingAllowed = bHousingAllowed;
    kState.aiPending.fill(0);
    ReadTable("skins.csv", pcArchivePath, kSkinsSource, bDelayLoading);
    ReadTable("pskins.csv", pcArchivePath, kPlayerSkinsSource, bDelayLoading);
    ReadTable("mskins.csv", pcArchivePath, kMaterialSource, bDelayLoading);
}

void LoadSkinTables(bool bLooseFiles, bool bDelayLoading, bool bHousingAllowed)
{
    char acArchive[kPathSize];
    MakeFolderPath(kInstallFolder, "gamedata.mpk", acArchive, sizeof acArchive);
    LoadSkinTablesFrom(acArchive, bLooseFiles, bDelayLoading, bHousingAllowed);
}

const SkinRecord* GetSkinRecord(int iNumber, int iTable)
{
    return Record(iNumber, iTable);
}

void SkinPath(const SkinRecord& kRecord, char* pcOut, int iSize)
{
    const char* pcFolder = FolderOf(kRecord.iSource);
    if (kRecord.iSource != kHousingSource && kRecord.iArchive != 0 && !State().bLooseFiles) {
        char acArchive[kPathSize];
        FormatBounded(acArchive, sizeof acArchive, "%s/%s%03d.mpk", pcFolder, PrefixOf(kRecord.iSource),
                      kRecord.iArchive);
        FormatBounded(pcOut, static_cast<std::size_t>(iSize), "archive://%s:%s", acArchive, kRecord.acName);
        return;
    }
    FormatBounded(pcOut, static_cast<std::size_t>(iSize), "%s/%s", pcFolder, kRecord.acName);
}

ObjectRef<NiSourceTexture> GetSkinTexture(int iNumber, int iTable)
{
    SkinRecord* pkRecord = Record(iNumber, iTable);
    if (!pkRecord)
        return nullptr;
    if (!pkRecord->bMaterialBound && !pkRecord->spTexture && pkRecord->acName[0] != '\0' && !pkRecord->bLoadTried)
        LoadSkin(*pkRecord, iNumber);
    return pkRecord->spTexture;
}

void ApplySkin(NiTexturingProperty* pkProperty, int iNumber, int iTable, bool bFlag)
{
    if (!pkProperty)
        return;
    if (iTable == kPlainSkins) {
        if (ObjectRef<NiSourceTexture> spTexture = GetSkinTexture(iNumber, kPlainSkins))
            pkProperty->SetBaseTexture(spTexture);
        return;
    }
    ObjectRef<NiSourceTexture> spTexture;
    if (bFlag) {
        const SkinRecord* pkPlain = Record(iNumber, kPlainSkins);
        if (pkPlain && pkPlain->bMaterialBound)
            spTexture = GetSkinTexture(pkPlain->iMaterialSkin, kMaterialSkins);
        if (!spTexture)
            spTexture = GetSkinTexture(iNumber, kPlainSkins);
    }
    if (!spTexture)
        spTexture = GetSkinTexture(iNumber, kMultiSkins);
    const SkinRecord* pkMulti = Record(iNumber, kMultiSkins);
    if (spTexture && pkMulti)
        SetMultiMap(*pkProperty, pkMulti->iMultiKind, spTexture);
}

ObjectRef<NiTexturingProperty> CreateSkinProperty(int iNumber, int iFigure)
{
    ObjectRef<NiTexturingProperty> spProperty = new NiTexturingProperty;
    ApplyOrDefer(spProperty, iNumber, kPlainSkins, false, iFigure);
    return spProperty;
}

void ApplySkinDeferred(NiTexturingProperty* pkProperty, int iNumber, bool bFlag, int iFigure)
{
    ApplyOrDefer(pkProperty, iNumber, kMultiSkins, bFlag, iFigure);
}

void ProcessDeferredSkins()
{
    SkinState& kState = State();
    if (kState.iLoadedThisFrame == 0) {
        for (int i = 0; i < kBatchesPerFrame && !kState.kQueue.empty(); ++i) {
            PendingSkin kFirst = std::move(kState.kQueue.front());
            kState.kQueue.pop_front();
            ApplyPending(kFirst);
        }
    }
    kState.iLoadedThisFrame = 0;
}

int PendingSkinCount(int iFigure)
{
    return iFigure >= 0 && iFigure < kFigureIndexes ? State().aiPending[static_cast<std::size_t>(iFigure)] : 0;
}

bool IsSkinSettled(int iNumber, int iTable, bool bWithMaterial)
{
    if (bWithMaterial) {
        const SkinRecord* pkPlain = Record(iNumber, kPlainSkins);
        if (pkPlain && pkPlain->bMaterialBound &&
            (!IsSkinSettled(pkPlain->iMaterialSkin, kMaterialSkins, false) ||
             !IsSkinSettled(iNumber, kPlainSkins, false)))
            return false;
    }
    SkinRecord* pkRecord = Record(iNumber, iTable);
    if (!pkRecord)
        return true;
    if (pkRecord->bSettled)
        return true;
    if ((!pkRecord->spTexture && pkRecord->bLoadTried) || pkRecord->acName[0] == '\0') {
        pkRecord->bSettled = true;
        return true;
    }
    return false;
}

void MarkSkinUsed(int iNumber)
{
    SkinRecord* pkRecord = Record(iNumber, kPlainSkins);
    if (!pkRecord)
        return;
    if (pkRecord->bMaterialBound)
        pkRecord = Record(pkRecord->iMaterialSkin, kMaterialSkins);
    if (pkRecord)
        pkRecord->iPreload = 1;
}

void PreloadMarkedSkins(int iZone)
{
    SkinState& kState = State();
    FlushDeferredSkins();
    kState.bZonePreload = iZone == kPreloadZone;
    if (!kState.bZonePreload)
        return;
    for (int iTable : {kPlainSkins, kMaterialSkins}) {
        for (int iNumber = 1; iNumber < kSkinNumbers; ++iNumber) {
            SkinRecord& kRecord = *Record(iNumber, iTable);
            if (kRecord.iPreload != 0 && !kRecord.spTexture && !kRecord.bLoadTried && kRecord.acName[0] != '\0')
                LoadSkin(kRecord, iNumber);
        }
    }
}

void ReleaseIdleSkins()
{
    SkinState& kState = State();
    if (!kState.kQueue.empty())
        return;
    for (int iTable : {kPlainSkins, kMultiSkins}) {
        for (SkinRecord& kRecord : kState.aTables[static_cast<std::size_t>(iTable)]) {
            if (!kRecord.spTexture || (kState.bZonePreload && kRecord.iPreload != 0))
                continue;
            // The table's own reference is the only one.
            if (kRecord.spTexture->GetRefCount() != 1) {
                kRecord.iIdleCount = 0;
                continue;
            }
            if (++kRecord.iIdleCount > kIdleCallsBeforeRelease)
                ClearRecord(kRecord);
        }
    }
}

void ReleaseAllSkins()
{
    for (auto& kTable : State().aTables) {
        for (SkinRecord& kRecord : kTable)
            ClearRecord(kRecord);
    }
}

void FlushDeferredSkins()
{
    State().kQueue.clear();
    State().aiPending.fill(0);
}

void FreeSkinTables()
{
    FlushDeferredSkins();
    SkinState& kState = State();
    for (SkinRecord* pkRecord : kState.kHandedOut)
        *pkRecord = SkinRecord{};
    kState.kHandedOut.clear();
    for (auto& kTable : kState.aHandedOut)
        kTable.fill(false);
}

int CountLoadedSkins()
{
    return State().iLoadedTotal;
}
