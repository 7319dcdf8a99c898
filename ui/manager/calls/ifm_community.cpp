/*
 * Answers the community window's flat calls: it keeps button values, publishes news, guild and
 * alliance texts, and reads member lists, pages and options back. Texts and numbers go into the
 * manager's data store under fixed keys, while tabs, buttons and labels are changed through the
 * functions in gCalls, handed over with SetCommunityWindowCalls. Until then those changes do
 * nothing, though the values are still stored. Queries look the manager up anew and give a
 * fallback when it, the store, the window or the list is missing.
 */
#include "ui/manager/calls/ifm_community.h"

#include <cstdio>
#include <string>

#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/widgets/check_box.h"
#include "ui/framework/widgets/lists/list_table.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/manager/core/window_index.h"
#include "ui/manager/data/store_access.h"
#include "util/string_table.h"

namespace {

CommunityWindowCalls gCalls;

// The server rule that takes the news tab away and keeps the alliance tab
// off.
constexpr int kRestrictedRule = 1;
enum CommunityTabIndex : int { kNewsTab = 0, kGuildTab = 1, kAllianceTab = 2, kLookingForGuildTab = 4 };
// Indexed by news page, so the order of the keys is the order of the pages.
constexpr const char* kNewsPageKeys[] = {"news_rvr_global_text", "news_rvr_local_text", "news_pve_text"};
constexpr int kCopperPerSilver = 100;
constexpr int kCopperPerGold = 100 * kCopperPerSilver;
// In copper, one gold is 100 x 100 = 10000 and one platinum 1000 x 10000 = 10000000.
constexpr int kCopperPerPlatinum = 1000 * kCopperPerGold;

UIWindowBase* CommunityWindow(InterfaceManager& kManager) { return kManager.GetTemplateWindow(kWindowCommunity); }

void EnableTab(InterfaceManager& kManager, int iTab, bool bOn) {
    if (UIWindowBase* pkWindow = CommunityWindow(kManager); pkWindow && gCalls.enableTab)
        gCalls.enableTab(*pkWindow, iTab, bOn);
}

void GreyControl(int iControl, bool bGreyed) {
    InterfaceManager* pkManager = InterfaceManager::Current();
    UIWindowBase* pkWindow = pkManager != nullptr ? CommunityWindow(*pkManager) : nullptr;
    if (pkWindow != nullptr && gCalls.greyControl != nullptr) gCalls.greyControl(*pkWindow, iControl, bGreyed);
}

// 0 greys, 1 enables, other values leave the buttons as they are.
void GreyByValue(void (*pfnGrey)(int), int iValue) {
    // The grey functions take the opposite sense, so value 0 passes 1 and value 1 passes 0.
    if (iValue == 0 || iValue == 1) pfnGrey(iValue == 0 ? 1 : 0);
}

constexpr int kNameColumn = 0;
constexpr int kDescendingSort = 2;

ListTable* MemberList(const char* pcList) {
    InterfaceManager* pkManager = InterfaceManager::Current();
    InterfaceDataStore* pkStore = pkManager != nullptr ? pkManager->GetDataStore() : nullptr;
    // Null also when the store's list under this name is not a ListTable; the helpers below rely
    // on this one test.
    return pkStore != nullptr ? dynamic_cast<ListTable*>(pkStore->FindList(pcList)) : nullptr;
}

const char* RowName(const char* pcList, int iRow) {
    if (InterfaceManager::Current() == nullptr) return nullptr;
    ListTable* pkList = MemberList(pcList);
    ListCellData kCell;
    // A missing list, row or text gives an empty string, while null is kept for a missing
    // interface. The text of a found cell is not copied here, so a caller that keeps the name
    // should copy it.
    if (pkList == nullptr || !pkList->GetCell(kCell, iRow, kNameColumn) || kCell.text == nullptr) return "";
    return kCell.text;
}

int SelectedRow(const char* pcList) {
    // Without an interface the answer is 0, which is also the number of the first row; -1 stands
    // for a missing list.
    if (InterfaceManager::Current() == nullptr) return 0;
    const ListTable* pkList = MemberList(pcList);
    return pkList != nullptr ? pkList->GetSelectedRow() : -1;
}

int SortColumn(const char* pcList) {
    const ListTable* pkList = MemberList(pcList);
    if (pkList == nullptr || pkList->GetSortColumn() < 0) return 0;
    // The column is counted from 1 so that its sign can carry the direction and 0 can mean
    // unsorted: column 2 gives 3 when ascending and -3 when descending, and column 0 gives 1 or
    // -1.
    const int iKey = pkList->GetSortColumn() + 1;
    return pkList->GetSortDirection() == kDescendingSort ? -iKey : iKey;
}

bool IsRowSelf(const char* pcList) {
    InterfaceManager* pkManager = InterfaceManager::Current();
    const DataStoreText* pkName =
        pkManager != nullptr && pkManager->GetDataStore() ? pkManager->GetDataStore()->FindText("stats_name") : nullptr;
    // The list's first row is compared, not the selected one, and the match with the "stats_name"
    // text is exact, including case.
    const char* pcRow = RowName(pcList, 0);
    return pkName != nullptr && pcRow != nullptr && pkName->text == pcRow;
}

bool IsOptionChecked(int iControl) {
    InterfaceManager* pkManager = InterfaceManager::Current();
    const UIWindowBase* pkWindow = pkManager != nullptr ? CommunityWindow(*pkManager) : nullptr;
    const auto* pkBox =
        pkWindow != nullptr ? dynamic_cast<const CheckBox*>(pkWindow->FindControlById(iControl)) : nullptr;
    // A control that is missing or is not a check box counts as unchecked.
    return pkBox != nullptr && pkBox->IsChecked();
}

void ClearList(const char* pcList) {
    if (ListTable* pkList = MemberList(pcList)) pkList->ClearRows();
}

std::string MoneyText(int iCopper) {
    char acText[64];
    // Each remainder passes on what the larger coin leaves: 12345678 copper is 1 platinum, 2345678
    // / 10000 = 234 gold, 5678 / 100 = 56 silver and 78 copper, shown as "1p 234g 56s 78".
    std::snprintf(acText, sizeof acText, "%dp %dg %ds %d", iCopper / kCopperPerPlatinum,
                  iCopper % kCopperPerPlatinum / kCopperPerGold, iCopper % kCopperPerGold / kCopperPerSilver,
                  iCopper % kCopperPerSilver);
    return acText;
}

// A number of the data store as an integer; 0 without it or without an
// interface.
int CurrentStoreNumber(const char* pcKey) {
    InterfaceManager* pkManager = InterfaceManager::Current();
    const InterfaceDataStore* pkStore = pkManager != nullptr ? pkManager->GetDataStore() : nullptr;
    const ProgressValue* pkNumber = pkStore != nullptr ? pkStore->FindNumber(pcKey) : nullptr;
    // The cast drops the fraction, so 2.7 gives 2.
    return pkNumber != nullptr ? static_cast<int>(pkNumber->value) : 0;
}

}  // namespace

void SetCommunityWindowCalls(const CommunityWindowCalls& kCalls) { gCalls = kCalls; }

// Without the window's function the answer is -1, the same as IFM_GetCommunityTab gives without a
// window.
int CommunityTabOf(const UIWindowBase& kWindow) { return gCalls.selectedTab ? gCalls.selectedTab(kWindow) : -1; }

void SelectCommunityTab(UIWindowBase& kWindow, int iTab)
{
    if (gCalls.selectTab)
        gCalls.selectTab(kWindow, iTab);
}

int IFM_GetCommunityTab()
{
    InterfaceManager* pkManager = InterfaceManager::Current();
    UIWindowBase* pkWindow = pkManager != nullptr ? CommunityWindow(*pkManager) : nullptr;
    return pkWindow != nullptr ? CommunityTabOf(*pkWindow) : -1;
}

void IFM_SetCommunityButtons(int a, int b, int c, int d, int e, int f) {
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (pkManager == nullptr) return;
    // These four are stored before the window is touched, so the value getters work without it.
    // Numbers other than 0 and 1 are stored too, though they leave the matching controls
    // unchanged.
    pkManager->community.note = d;
    pkManager->community.invite = a;
    pkManager->community.promotion = e;
    pkManager->community.further = f;
    const bool bRestricted = pkManager->GetServerNumber() == kRestrictedRule;
    // Under the restricted rule the news tab is switched off on each call; nothing here switches
    // it on again under other rules.
    if (bRestricted) EnableTab(*pkManager, kNewsTab, false);
    // The guild tab follows b. When b is 1, a decides the looking-for-guild tab; when b is 0, both
    // tabs go off whatever a says. Other values of b leave both as they are.
    if (b == 1) {
        EnableTab(*pkManager, kGuildTab, true);
        if (a == 0 || a == 1) EnableTab(*pkManager, kLookingForGuildTab, a == 1);
    } else if (b == 0) {
        EnableTab(*pkManager, kGuildTab, false);
        EnableTab(*pkManager, kLookingForGuildTab, false);
    }
    // The restricted rule overrides c: with c = 1 the tab is enabled only without the rule, and
    // under the rule it is switched off even for a c that is neither 0 nor 1.
    if (c == 1)
        EnableTab(*pkManager, kAllianceTab, !bRestricted);
    else if (c == 0 || bRestricted)
        EnableTab(*pkManager, kAllianceTab, false);
    // Here 0 greys the button and 1 frees it.
    if (f == 0 || f == 1)
        GreyControl(kCommunityFurtherButton, f == 0);
    else if (c == 0)
        EnableTab(*pkManager, kAllianceTab, false);
    // The note button follows d and the pair of promotion buttons follows e.
    GreyByValue(IFM_GreyCommunityButtonB, d);
    GreyByValue(IFM_GreyCommunityButtonsA, e);
}

int IFM_GetCommunityValueA() {
    const InterfaceManager* pkManager = InterfaceManager::Current();
    return pkManager != nullptr ? pkManager->community.invite : 0;
}

int IFM_GetCommunityValueD() {
    const InterfaceManager* pkManager = InterfaceManager::Current();
    return pkManager != nullptr ? pkManager->community.note : 0;
}

int IFM_GetCommunityValueE() {
    const InterfaceManager* pkManager = InterfaceManager::Current();
    return pkManager != nullptr ? pkManager->community.promotion : 0;
}

void IFM_SetNewsEntry(int iSlot, int iPage, const char* pcHeader, const char* pcText) {
    InterfaceManager* pkManager = InterfaceManager::Current();
    // Both numbers index fixed arrays below, so a page or slot outside them is dropped before
    // anything is written.
    if (pkManager == nullptr || iPage < 0 || iPage >= InterfaceManager::kNewsPages || iSlot < 0 ||
        iSlot >= InterfaceManager::kNewsEntries)
        return;
    auto& kPage = pkManager->news[static_cast<size_t>(iPage)];
    // Header "War" and text "Begun" are stored as "[War] Begun" with a line break; null parts
    // count as empty.
    kPage[static_cast<size_t>(iSlot)] =
        std::string("[") + (pcHeader ? pcHeader : "") + "] " + (pcText ? pcText : "") + "\n";
    // A page beyond the three keys keeps its entry in the manager but has no text in the store to
    // update.
    if (iPage >= static_cast<int>(std::size(kNewsPageKeys)) || pkManager->GetDataStore() == nullptr) return;
    std::string kShown;
    // The page's text is rebuilt whole, from the last slot down to slot 0, so the highest slot is
    // shown on top. Slots that are still empty add nothing.
    for (auto it = kPage.rbegin(); it != kPage.rend(); ++it) kShown += *it;
    SetStoreText(*pkManager->GetDataStore(), kNewsPageKeys[iPage], kShown);
}

void IFM_SetGuildInfo(int iLevel, int iMoney, int iBank, int iHouseLot, int iBounty, int iRealmPoints,
                      int iMeritPoints, int iAction, const char* pcBanner, const char* pcMotd, const char*) {
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (pkManager == nullptr || pkManager->GetDataStore() == nullptr) return;
    InterfaceDataStore& kStore = *pkManager->GetDataStore();
    SetStoreNumber(kStore, "guild_level", static_cast<float>(iLevel));
    SetStoreText(kStore, "guild_money", MoneyText(iMoney));
    // Only zero or nonzero matters here; the number itself is not shown.
    SetStoreText(kStore, "guild_dues", iBank != 0 ? GetGameText("Enabled", 0) : GetGameText("Disabled", 0));
    SetStoreNumber(kStore, "guild_house_lot", static_cast<float>(iHouseLot));
    SetStoreNumber(kStore, "guild_bounty_points", static_cast<float>(iBounty));
    SetStoreNumber(kStore, "guild_realm_points", static_cast<float>(iRealmPoints));
    SetStoreNumber(kStore, "guild_merit_points", static_cast<float>(iMeritPoints));
    SetStoreText(kStore, "guild_banner_status", pcBanner ? pcBanner : "");
    SetStoreText(kStore, "guild_motd", pcMotd ? pcMotd : "");
    // Stored before the range test, so IFM_GetGuildActionValue also gives back values for which
    // the button is left alone.
    pkManager->community.guildAction = iAction;
    if (iAction < 0 || iAction > 3) return;
    UIWindowBase* pkWindow = CommunityWindow(*pkManager);
    if (pkWindow == nullptr) return;
    // The action holds two choices: 0 and 1 show BUY, 2 and 3 show SUMMON, and the odd ones grey
    // the button. So 2 is a usable SUMMON and 3 a greyed one.
    if (gCalls.setControlLabel)
        gCalls.setControlLabel(*pkWindow, kCommunityGuildActionButton,
                               iAction < 2 ? GetGameText("BUY", 2247) : GetGameText("SUMMON", 2248));
    if (gCalls.greyControl) gCalls.greyControl(*pkWindow, kCommunityGuildActionButton, iAction % 2 == 1);
}

int IFM_GetGuildActionValue() {
    const InterfaceManager* pkManager = InterfaceManager::Current();
    // -1 marks a missing interface, since 0 is a real action.
    return pkManager != nullptr ? pkManager->community.guildAction : -1;
}

void IFM_SetAllianceInfo(const char* pcName, const char* pcMotd) {
    InterfaceManager* pkManager = InterfaceManager::Current();
    if (pkManager == nullptr || pkManager->GetDataStore() == nullptr) return;
    // A null name or text clears the stored one instead of leaving the former alliance's on show.
    SetStoreText(*pkManager->GetDataStore(), "alliance_name", pcName ? pcName : "");
    SetStoreText(*pkManager->GetDataStore(), "alliance_motd", pcMotd ? pcMotd : "");
}

void IFM_ClearFriendRows() { ClearList("friends_members"); }

void IFM_ClearLfGuildRows() { ClearList("lfguild_members"); }

// The page calls give 0 when the store has no such number.
int IFM_GetGuildPage() { return CurrentStoreNumber("guild_members_current_page"); }

int IFM_GetGuildPageCount() { return CurrentStoreNumber("guild_members_total_pages"); }

int IFM_GetAlliancePage() { return CurrentStoreNumber("alliance_members_current_page"); }

int IFM_GetAlliancePageCount() { return CurrentStoreNumber("alliance_members_total_pages"); }

const char* IFM_GetGuildRowName(int iRow) { return RowName("guild_members", iRow); }

const char* IFM_GetAllianceRowName(int iRow) { return RowName("alliance_members", iRow); }

const char* IFM_GetFriendRowName(int iRow) { return RowName("friends_members", iRow); }

const char* IFM_GetLfGuildRowName(int iRow) { return RowName("lfguild_members", iRow); }

int IFM_GetGuildSelectedRow() { return SelectedRow("guild_members"); }

int IFM_GetAllianceSelectedRow() { return SelectedRow("alliance_members"); }

// The sort calls give the signed column counted from 1, or 0 when the list is missing or unsorted.
int IFM_GetGuildSortColumn() { return SortColumn("guild_members"); }

int IFM_GetAllianceSortColumn() { return SortColumn("alliance_members"); }

bool IFM_IsGuildRowSelf() { return IsRowSelf("guild_members"); }

bool IFM_IsAllianceRowSelf() { return IsRowSelf("alliance_members"); }

bool IFM_IsGuildOptionChecked() { return IsOptionChecked(kCommunityGuildOption); }

bool IFM_IsAllianceOptionChecked() { return IsOptionChecked(kCommunityAllianceOption); }

void IFM_GreyCommunityButtonsA(int iFlag) {
    // The two promotion buttons have neighbouring control numbers and are greyed and freed
    // together.
    GreyControl(kCommunityPromotionButtons, iFlag != 0);
    GreyControl(kCommunityPromotionButtons + 1, iFlag != 0);
}

// Any nonzero flag greys the button and 0 frees it, the reverse of the value d that
// IFM_SetCommunityButtons takes.
void IFM_GreyCommunityButtonB(int iFlag) { GreyControl(kCommunityNoteButton, iFlag != 0); }

void IFM_GreyCommunityButtonC(int iFlag) { GreyControl(kCommunityGuildSendButton, iFlag != 0); }

void IFM_GreyCommunityButtonD(int iFlag) { GreyControl(kCommunityAllianceSendButton, iFlag != 0); }
