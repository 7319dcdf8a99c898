/*
 * Fills the four member lists of the data store, with their page numbers, counts and headers. The
 * list kind picks the store keys, the columns and the row rule, so the row writer and the header
 * writer must keep the same column order. Guild and alliance are shown in pages of 10 rows, while
 * friends and guild search have no counters here. WriteMemberCount empties the list, so it has to
 * run before that list's rows are written.
 */
#include "ui/manager/data/community_writers.h"

#include <cstdio>

#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/widgets/lists/list_table.h"
#include "ui/manager/core/manager_hooks.h"
#include "ui/manager/data/store_access.h"
#include "util/string_table.h"
#include "util/text_table/list_model.h"

namespace {

constexpr int kPagedRows = 10;
constexpr int kClasses = 100;

struct ListKeys {
    const char* list;
    const char* currentPage;
    const char* totalPages;
    const char* count;
};

ListKeys KeysOf(MemberList eList)
{
    // Friends and guild search have null counter keys, which make WriteMemberCount stop once the
    // list is emptied.
    switch (eList) {
    case MemberList::Guild:
        return {"guild_members", "guild_members_current_page", "guild_members_total_pages", "guild_member_count"};
    case MemberList::Alliance:
        return {"alliance_members", "alliance_members_current_page", "alliance_members_total_pages",
                "alliance_member_count"};
    case MemberList::Friends: return {"friends_members", nullptr, nullptr, nullptr};
    case MemberList::GuildSearch: return {"lfguild_members", nullptr, nullptr, nullptr};
    }
    return {};
}

// A status other than 0, 1 or 2 gives an empty cell.
const char* GroupLetter(int iStatus) { return iStatus == 0 ? "O" : iStatus == 1 ? "S" : iStatus == 2 ? "G" : ""; }

int RowOf(MemberList eList, int iRow)
{
    // Row numbers of the paged lists run from 1 on through all pages, so number 23 lands in row
    // (23 - 1) % 10 = 2. The other lists use the number as it is.
    if (eList == MemberList::Guild || eList == MemberList::Alliance)
        return iRow < 1 ? 0 : (iRow - 1) % kPagedRows;
    return iRow < 0 ? 0 : iRow;
}

}  // namespace

const char* ShortClassName(int iClassId, char (&acOut)[5])
{
    // Emptied first, so an id out of range, a missing hook or a null name gives an empty text and
    // not the buffer's old bytes. A longer name is cut by snprintf to four characters and the
    // ending zero.
    acOut[0] = '\0';
    const auto pfnName = GetManagerHooks().className;
    if (iClassId >= 0 && iClassId < kClasses && pfnName)
        if (const char* pcName = pfnName(iClassId))
            std::snprintf(acOut, sizeof(acOut), "%s", pcName);
    return acOut;
}

void WriteMemberCount(InterfaceDataStore& kStore, MemberList eList, int iCount, int iPage, int iPages)
{
    const ListKeys kKeys = KeysOf(eList);
    // ClearRows is called through ListTable, so a missing list or one of another model is passed
    // over by the cast.
    if (auto* pkList = dynamic_cast<ListTable*>(kStore.FindList(kKeys.list)))
        pkList->ClearRows();
    // The three counter keys are either all set or all null, so testing one is enough.
    if (!kKeys.count)
        return;
    SetStoreNumber(kStore, kKeys.currentPage, static_cast<float>(iPage));
    SetStoreNumber(kStore, kKeys.totalPages, static_cast<float>(iPages));
    SetStoreNumber(kStore, kKeys.count, static_cast<float>(iCount));
}

void WriteMemberRow(InterfaceDataStore& kStore, MemberList eList, int iRow, const MemberRow& kMember)
{
    ListModel* pkList = kStore.FindList(KeysOf(eList).list);
    if (!pkList)
        return;
    const int iTarget = RowOf(eList, iRow);
    // The column table below only points at these buffers, so they must live until the cells are
    // written.
    char acLevel[16];
    std::snprintf(acLevel, sizeof(acLevel), "%d", kMember.level);
    char acRank[16];
    std::snprintf(acRank, sizeof(acRank), "%d", kMember.rank);
    char acClass[5];
    ShortClassName(kMember.classId, acClass);
    const char* pcName = kMember.name ? kMember.name : "";
    const char* pcZone = kMember.zone ? kMember.zone : "";
    const char* pcNote = kMember.note ? kMember.note : "";
    // Seven is the width of the guild list, the widest one. A further column needs a larger array
    // here.
    const char* apcColumns[7];
    int iColumns = 0;
    apcColumns[iColumns++] = pcName;
    apcColumns[iColumns++] = acLevel;
    apcColumns[iColumns++] = acClass;
    // Columns are appended in order, so one that is left out moves the later ones forward: the
    // zone is column 5 for the guild, 4 for the alliance and 3 for the other two lists.
    if (eList == MemberList::Guild)
        apcColumns[iColumns++] = acRank;
    if (eList == MemberList::Guild || eList == MemberList::Alliance)
        apcColumns[iColumns++] = GroupLetter(kMember.status);
    apcColumns[iColumns++] = pcZone;
    if (eList == MemberList::Guild || eList == MemberList::Alliance)
        apcColumns[iColumns++] = pcNote;
    // Status counts only where it is shown. A friend's row keeps its normal look even with the
    // default status 0.
    const bool bGreyed = (eList == MemberList::Guild || eList == MemberList::Alliance) && kMember.status == 0;
    for (int iColumn = 0; iColumn < iColumns; ++iColumn)
        SetStoreCell(*pkList, {iTarget, iColumn, apcColumns[iColumn], -1, -1, false, bGreyed});
}

void WriteMemberHeaders(InterfaceDataStore& kStore)
{
    const char* pcName = GetGameText("Name", 1245);
    const char* pcLevel = GetGameText("Lvl", 2251);
    const char* pcClass = GetGameText("Class", 2026);
    const char* pcZone = GetGameText("Zone/Last Online", 2252);
    const char* pcGroup = GetGameText("Grp", 2253);
    // The order must follow the columns that WriteMemberRow appends for the same list, or texts
    // stand under the wrong header.
    const char* const apcGuild[] = {pcName, pcLevel, pcClass, GetGameText("Rnk", 2254), pcGroup, pcZone,
                                    GetGameText("Note", 2255)};
    // The last column is the member's note field, which holds the guild's name for an alliance
    // member.
    const char* const apcAlliance[] = {pcName, pcLevel, pcClass, pcGroup, pcZone, GetGameText("Guild", 1264)};
    const char* const apcShort[] = {pcName, pcLevel, pcClass, pcZone};
    struct Headers {
        MemberList list;
        const char* const* texts;
        int count;
    };
    // The counts are written by hand and must match the arrays above, since a larger one would
    // read past the end of the texts.
    const Headers akHeaders[] = {{MemberList::Guild, apcGuild, 7},
                                 {MemberList::Alliance, apcAlliance, 6},
                                 {MemberList::Friends, apcShort, 4},
                                 {MemberList::GuildSearch, apcShort, 4}};
    // A list that the store does not hold is skipped and the others still get their headers.
    for (const Headers& kHeaders : akHeaders)
        if (ListModel* pkList = kStore.FindList(KeysOf(kHeaders.list).list))
            for (int iColumn = 0; iColumn < kHeaders.count; ++iColumn) {
                ListCellData kCell;
                kCell.column = iColumn;
                kCell.text = kHeaders.texts[iColumn];
                pkList->SetHeader(kCell);
            }
}
