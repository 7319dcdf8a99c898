#include "ui/manager/data/item_list_writers.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/data/group_finder_texts.h"
#include "ui/manager/records/record_layouts.h"
#include "util/string_table.h"
#include "util/text_table/list_model.h"

namespace {

constexpr int kBoulderIcon = 188;
constexpr int kEmptyAmmoIcon = 3;

// The vault row of an item record: an empty slot (id -1) shows a blank.
void VaultRow(ListModel& kList, int iRow, const std::uint8_t* pucRecord)
{
    const int iId = RecordInt(pucRecord, kItemId);
    if (iId == -1) {
        SetStoreCell(kList, {iRow, 0, nullptr, -1});
        SetStoreCell(kList, {iRow, 1, " ", -1, 0});
        return;
    }
    const std::string kName(RecordText(pucRecord, 0, kItemNameSize));
    SetStoreCell(kList, {iRow, 0, nullptr, iId});
    SetStoreCell(kList, {iRow, 1, kName.c_str(), -1, RecordWord(pucRecord, kItemCount)});
}

std::string StepList(int iPurpose, int iSteps)
{
    if (iSteps == 0)
        return std::string();
    std::string kText = GroupFinderPurposeText(iPurpose);
    kText += "   ";
    const int iLevel = iPurpose >= 5 ? iPurpose - 4 : 1;
    for (int iBit = 1; iBit <= 11; ++iBit)
        if (iSteps & (1 << iBit)) {
            char acStep[32];
            std::snprintf(acStep, sizeof(acStep), "%d.%d ", iLevel, iBit);
            kText += acStep;
        }
    return kText;
}

}  // namespace

int WriteVaultItems(InterfaceDataStore& kStore, const std::uint8_t* pucRecords, int iCount)
{
    iCount = std::clamp(iCount, 0, kVaultRecordsMax);
    if (ListModel* pkItems = kStore.FindList("vault_items")) {
        pkItems->Clear();
        for (int i = 0; i < iCount; ++i)
            VaultRow(*pkItems, i, pucRecords + i * kItemRecordSize);
    }
    const int iPages = iCount / kVaultPageRows;
    kStore.vaultPageCount = iPages;
    for (int iPage = 0; iPage < iPages; ++iPage) {
        ListModel* pkPage = kStore.FindList(IndexedKey("vault_page%d", iPage));
        if (!pkPage)
            continue;
        pkPage->Clear();
        for (int i = 0; i < kVaultPageRows; ++i)
            VaultRow(*pkPage, i, pucRecords + (iPage * kVaultPageRows + i) * kItemRecordSize);
    }
    return iPages;
}

void WriteSiegeAmmo(InterfaceDataStore& kStore, const std::uint8_t* pucRecords)
{
    ListModel* pkList = kStore.FindList("siege_ammo");
    if (!pkList)
        return;
    const int iSelected = SelectedStoreRow(kStore, "siege_ammo");
    int iLast = -1;
    for (int i = 0; i < kSiegeAmmoRecords; ++i)
        if (HasName(pucRecords + i * kItemRecordSize))
            iLast = i;
    pkList->Clear();
    SetStoreCell(*pkList, {0, 0, nullptr, kBoulderIcon});
    SetStoreCell(*pkList, {0, 1, GetGameText("Boulder", 1841)});
    for (int i = 0; i <= iLast; ++i) {
        const std::uint8_t* pucRecord = pucRecords + i * kItemRecordSize;
        if (HasName(pucRecord)) {
            const std::string kName(RecordText(pucRecord, 0, kItemNameSize));
            SetStoreCell(*pkList, {i + 1, 0, nullptr, RecordInt(pucRecord, kItemId)});
            SetStoreCell(*pkList, {i + 1, 1, kName.c_str()});
        } else {
            SetStoreCell(*pkList, {i + 1, 0, nullptr, kEmptyAmmoIcon});
            SetStoreCell(*pkList, {i + 1, 1, GetGameText("-- EMPTY --", 1528)});
        }
    }
    pkList->SelectRow(iSelected);
}

void WriteTrainList(InterfaceDataStore& kStore, const TrainRow* pkRows, int iCount, bool bRealm)
{
    ListModel* pkList = kStore.FindList(bRealm ? "train_realm" : "train_skills");
    if (!pkList)
        return;
    pkList->Clear();
    const char* pcPoints = GetGameText("points", 1527);
    for (int i = 0; i < iCount; ++i) {
        if (pkRows[i].cost < 1)
            continue;
        char acCost[48];
        std::snprintf(acCost, sizeof(acCost), "%d %s", pkRows[i].cost, pcPoints);
        const std::string kName(pkRows[i].name);
        SetStoreCell(*pkList, {i, 0, kName.c_str()});
        SetStoreCell(*pkList, {i, 1, acCost, -1, pkRows[i].cost});
    }
}

void WriteGroupResults(InterfaceDataStore& kStore, const std::uint8_t* pucRecords, int iCount)
{
    ListModel* pkList = kStore.FindList("group_results");
    if (!pkList)
        return;
    pkList->Clear();
    for (int iRow = 0; iRow < kGroupResultsMax && iRow < iCount; ++iRow) {
        const std::uint8_t* pucRecord = pucRecords + iRow * kGroupResultSize;
        const std::string kName(RecordText(pucRecord, 2, 42));
        if (kName.empty())
            continue;
        const std::string kClass(RecordText(pucRecord, 44, 10));
        const std::string kZone(RecordText(pucRecord, 54, 42));
        char acLevel[16];
        std::snprintf(acLevel, sizeof(acLevel), "%u", static_cast<unsigned>(RecordWord(pucRecord, 42)));
        const char* pcState = pucRecord[1] != 0   ? GetGameText("bgroup", 1529)
                              : pucRecord[0] != 0 ? GetGameText("grouped", 1530)
                                                  : GetGameText("solo", 1531);
        const int iPurpose = RecordInt(pucRecord, 100);
        const std::string kSteps = StepList(iPurpose, RecordInt(pucRecord, 104));
        const char* const apcColumns[] = {kName.c_str(), kClass.c_str(), acLevel, kZone.c_str(),
                                          GroupFinderTimeText(RecordInt(pucRecord, 96)), pcState, GroupFinderPurposeText(iPurpose),
                                          kSteps.c_str()};
        for (int iColumn = 0; iColumn < 8; ++iColumn)
            SetStoreCell(*pkList, {iRow, iColumn, apcColumns[iColumn]});
    }
}
