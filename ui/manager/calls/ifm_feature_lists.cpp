/*
 * Fills the lists of the vault, siege, trainer, group finder and community windows in the
 * interface's data store, and reads selections and values back. The setters find the current store
 * and hand the records or a MemberRow to the writers, which do the storing. The community calls
 * share two helpers and differ in the MemberList they name. Only the vault also keeps its slot
 * range on the interface manager.
 */
#include "ui/manager/calls/ifm_feature_lists.h"

#include <algorithm>

#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/data/community_writers.h"
#include "ui/manager/data/item_list_writers.h"
#include "ui/manager/data/store_access.h"
#include "util/text_table/list_model.h"

namespace {

int SelectedRow(const char* pcList)
{
    InterfaceDataStore* pkStore = CurrentDataStore();
    return pkStore ? SelectedStoreRow(*pkStore, pcList) : -1;
}

// Without a data store the row is dropped, not kept for later, so the caller has to send it again
// once an interface exists.
void MemberRowOf(MemberList eList, int iRow, const MemberRow& kRow)
{
    if (InterfaceDataStore* pkStore = CurrentDataStore())
        WriteMemberRow(*pkStore, eList, iRow, kRow);
}

void MemberCountOf(MemberList eList, int iCount, int iPage, int iPages)
{
    if (InterfaceDataStore* pkStore = CurrentDataStore())
        WriteMemberCount(*pkStore, eList, iCount, iPage, iPages);
}

}  // namespace

void IFM_SetVaultItems(const std::uint8_t* pucRecords, int iFirstSlot, int iCount)
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    // A null record pointer leaves the list and the kept slot range as they were, so the range
    // goes on describing the batch that was last written.
    if (!pkManager || !pucRecords)
        return;
    WriteVaultItems(*pkManager->GetDataStore(), pucRecords, iCount);
    pkManager->vaultFirstSlot = iFirstSlot;
    pkManager->vaultSlotCount = iCount;
}

int IFM_GetVaultFirstSlot()
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    // The 0 returned without an interface looks the same as a range that starts at slot 0.
    return pkManager ? pkManager->vaultFirstSlot : 0;
}

int IFM_GetVaultSlotCount()
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    return pkManager ? pkManager->vaultSlotCount : 0;
}

void IFM_SetSiegeAmmo(const std::uint8_t* pucRecords)
{
    if (InterfaceDataStore* pkStore = CurrentDataStore(); pkStore && pucRecords)
        WriteSiegeAmmo(*pkStore, pucRecords);
}

int IFM_GetSiegeAmmoSelection() { return SelectedRow("siege_ammo"); }
int IFM_GetTrainSkillSelection() { return SelectedRow("train_skills"); }
int IFM_GetTrainRealmSelection() { return SelectedRow("train_realm"); }

void IFM_SetGroupResults(const std::uint8_t* pucRecords, int iCount)
{
    // A count of 0 or less writes nothing, so the earlier results stay in the list. A count above
    // kGroupResultsMax is cut to that limit before the writer sees it.
    if (InterfaceDataStore* pkStore = CurrentDataStore(); pkStore && pucRecords && iCount > 0)
        WriteGroupResults(*pkStore, pucRecords, std::min(iCount, kGroupResultsMax));
}

int IFM_GetGroupResultValue(int iRow)
{
    InterfaceDataStore* pkStore = CurrentDataStore();
    ListModel* pkList = pkStore ? pkStore->FindList("group_results") : nullptr;
    ListCellData kCell;
    // The tests run left to right, so the cell is read only from a row that exists. In a list of 3
    // rows, row 2 is read and row 3 gives 0, which a caller cannot tell from a stored 0.
    if (!pkList || iRow < 0 || iRow >= pkList->RowCount() || !pkList->GetCell(kCell, iRow, 0))
        return 0;
    return kCell.value;
}

void IFM_SetGuildMemberCount(int iCount, int iPage, int iPages)
{
    MemberCountOf(MemberList::Guild, iCount, iPage, iPages);
}

void IFM_SetAllianceMemberCount(int iCount, int iPage, int iPages)
{
    MemberCountOf(MemberList::Alliance, iCount, iPage, iPages);
}

void IFM_SetGuildMemberRow(int iRow, const char* pcName, int iLevel, int iClass, int iRank, int iStatus,
                           const char* pcZone, const char* pcNote)
{
    MemberRowOf(MemberList::Guild, iRow, {pcName, iLevel, iClass, iRank, iStatus, pcZone, pcNote});
}

void IFM_SetAllianceMemberRow(int iRow, const char* pcName, int iLevel, int iClass, int iStatus, const char* pcZone,
                              const char* pcGuild)
{
    // Alliance rows have no rank, so 0 is passed, and the guild name takes the last field, where
    // guild rows carry their note.
    MemberRowOf(MemberList::Alliance, iRow, {pcName, iLevel, iClass, 0, iStatus, pcZone, pcGuild});
}

void IFM_SetFriendRow(int iRow, const char* pcName, int iLevel, int iClass, const char* pcZone)
{
    // Friends have no rank, status or note; the fields are filled with 0, 0 and null.
    MemberRowOf(MemberList::Friends, iRow, {pcName, iLevel, iClass, 0, 0, pcZone, nullptr});
}

void IFM_SetLfGuildRow(int iRow, const char* pcName, int iLevel, int iClass, const char* pcZone)
{
    MemberRowOf(MemberList::GuildSearch, iRow, {pcName, iLevel, iClass, 0, 0, pcZone, nullptr});
}
