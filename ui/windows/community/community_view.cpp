/*
 * Takes a snapshot of the interface for the community commands and carries greying requests back
 * to it. ReadInterface and GreyInterfaceButton are the default hooks that Community() hands out by
 * reference, so a caller can replace them. ConnectCommunityWindowCalls serves the opposite
 * direction: it gives the interface manager callbacks that receive a generic window and cast it to
 * the community window before acting. No window pointer is kept here; the window is looked up or
 * passed in each time.
 */
#include <string>

#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/widgets/lists/list_table.h"
#include "ui/manager/calls/ifm_community.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/windows/community/community_commands.h"
#include "ui/windows/community/community_window.h"
#include "ui/windows/dispatch/window_kinds.h"

// The community commands' default view of the interface: the window's tab
// and check boxes, the data store's member lists and page numbers.

namespace {

// Column of the member tables that becomes selectedStatus; ReadList uses the same one for all four
// lists.
constexpr int kStatusColumn = 4;

// The cast gives null when there is no such window or it is of another class, so the result has to
// be tested.
CommunityWindow* FindCommunityWindow(InterfaceManager& manager) {
    return dynamic_cast<CommunityWindow*>(manager.GetTemplateWindow(IFM_WindowKindToIndex(kCommunityWindowKind)));
}

// Gives the empty text when the list is missing, is not a table, has no such cell or the cell has
// no text. The null test on the text must stay, because a std::string cannot be built from a null
// pointer.
std::string CellText(InterfaceDataStore& store, const char* key, int row, int column) {
    auto* list = dynamic_cast<ListTable*>(store.FindList(key));
    ListCellData cell;
    return list != nullptr && list->GetCell(cell, row, column) && cell.text != nullptr ? cell.text : "";
}

// A member list through the interface's calls: its sort key, selected row,
// the row's name and its status letters.
CommunityMemberList ReadList(InterfaceDataStore& store, const char* key, int sortKey, int row,
                             const char* (*rowName)(int)) {
    // The page numbers and showOffline stay at their defaults here; ReadInterface fills them in
    // afterwards where a list has them.
    CommunityMemberList member;
    member.sortKey = sortKey;
    // A negative row means nothing is selected: the sort key is still reported, while the name and
    // status stay empty.
    if (row < 0) return member;
    member.hasSelection = true;
    const char* name = rowName(row);
    member.selectedName = name != nullptr ? name : "";
    member.selectedStatus = CellText(store, key, row, kStatusColumn);
    return member;
}

// Without a manager or data store the view keeps its defaults: tab -1, banner -1, no permissions
// and no selections.
CommunityView ReadInterface() {
    CommunityView view;
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr || manager->GetDataStore() == nullptr) return view;
    InterfaceDataStore& store = *manager->GetDataStore();
    // This assignment replaces the whole list record, so the page numbers have to be set after it
    // or they would return to 0.
    view.guild = ReadList(store, "guild_members", IFM_GetGuildSortColumn(), IFM_GetGuildSelectedRow(),
                          IFM_GetGuildRowName);
    view.guild.currentPage = IFM_GetGuildPage();
    view.guild.totalPages = IFM_GetGuildPageCount();
    view.alliance = ReadList(store, "alliance_members", IFM_GetAllianceSortColumn(), IFM_GetAllianceSelectedRow(),
                             IFM_GetAllianceRowName);
    view.alliance.currentPage = IFM_GetAlliancePage();
    view.alliance.totalPages = IFM_GetAlliancePageCount();
    // Friends and guild search take their selected row from the data store and pass 0 as sort key;
    // their page numbers remain 0.
    view.friends = ReadList(store, "friends_members", 0, store.GetSelectedRow("friends_members"),
                            IFM_GetFriendRowName);
    view.lookingForGuild = ReadList(store, "lfguild_members", 0, store.GetSelectedRow("lfguild_members"),
                                    IFM_GetLfGuildRowName);
    view.banner = IFM_GetGuildActionValue();
    view.notePermission = IFM_GetCommunityValueD();
    view.promotionPermission = IFM_GetCommunityValueE();
    view.invitePermission = IFM_GetCommunityValueA();
    view.tab = IFM_GetCommunityTab();
    // Set after the list assignments above for the same reason as the page numbers.
    view.guild.showOffline = IFM_IsGuildOptionChecked();
    view.alliance.showOffline = IFM_IsAllianceOptionChecked();
    return view;
}

// Four of the buttons have their own manager call, which takes the state as 1 or 0. The
// guild-search invite button leaves the switch and is greyed on the window itself, where the enum
// value serves as the control id.
void GreyInterfaceButton(CommunityButton button, bool greyed) {
    switch (button) {
    case kGuildRankButtons: return IFM_GreyCommunityButtonsA(greyed ? 1 : 0);
    case kGuildNoteButton: return IFM_GreyCommunityButtonB(greyed ? 1 : 0);
    case kGuildSendButton: return IFM_GreyCommunityButtonC(greyed ? 1 : 0);
    case kAllianceSendButton: return IFM_GreyCommunityButtonD(greyed ? 1 : 0);
    case kLookingForGuildInviteButton: break;
    }
    InterfaceManager* manager = InterfaceManager::Current();
    if (CommunityWindow* window = manager != nullptr ? FindCommunityWindow(*manager) : nullptr)
        window->GreyControl(button, greyed);
}

CommunityWindow* AsCommunityWindow(UIWindowBase& window) { return dynamic_cast<CommunityWindow*>(&window); }

// The money selector hooks keep the defaults from the struct: opening it does nothing and its
// amount is 0 until other functions are assigned.
CommunityHooks MakeDefaults() {
    CommunityHooks hooks;
    hooks.read = ReadInterface;
    hooks.greyButton = GreyInterfaceButton;
    return hooks;
}

}  // namespace

CommunityHooks& Community() {
    // Built on the first call and kept for the rest of the run, so a hook replaced through the
    // reference stays replaced.
    static CommunityHooks hooks = MakeDefaults();
    return hooks;
}

void ConnectCommunityWindowCalls() {
    CommunityWindowCalls calls;
    calls.enableTab = [](UIWindowBase& window, int tab, bool on) {
        // The last argument is ignored by SetCommunityTabState.
        if (CommunityWindow* community = AsCommunityWindow(window)) community->SetCommunityTabState(tab, on, 0);
    };
    calls.greyControl = [](UIWindowBase& window, int control, bool greyed) {
        if (CommunityWindow* community = AsCommunityWindow(window)) community->GreyControl(control, greyed);
    };
    calls.selectedTab = [](const UIWindowBase& window) {
        const auto* community = dynamic_cast<const CommunityWindow*>(&window);
        // -1 also stands for a community window without a tab control, so callers need to handle
        // one value for both cases.
        return community != nullptr ? community->GetCommunityTab() : -1;
    };
    calls.selectTab = [](UIWindowBase& window, int tab) {
        if (CommunityWindow* community = AsCommunityWindow(window)) community->SetCommunityTab(tab);
    };
    calls.setControlLabel = [](UIWindowBase& window, int control, const char* text) {
        CommunityWindow* community = AsCommunityWindow(window);
        // Requests for other controls are dropped, since the window can set the text of this one
        // label alone.
        if (community != nullptr && control == CommunityWindow::kLabelledControl)
            community->SetCommunityLabel1230(text);
    };
    SetCommunityWindowCalls(calls);
}
