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

constexpr int kNameColumn = 0;
constexpr int kStatusColumn = 4;
constexpr int kDescendingSort = 2;

CommunityWindow* FindCommunityWindow(InterfaceManager& manager) {
    return dynamic_cast<CommunityWindow*>(manager.GetTemplateWindow(IFM_WindowKindToIndex(kCommunityWindowKind)));
}

int StoreNumber(InterfaceDataStore& store, const char* key) {
    const ProgressValue* number = store.FindNumber(key);
    return number != nullptr ? static_cast<int>(number->value) : 0;
}

std::string CellText(ListTable& list, int row, int column) {
    ListCellData cell;
    return list.GetCell(cell, row, column) && cell.text != nullptr ? cell.text : "";
}

CommunityMemberList ReadList(InterfaceDataStore& store, const char* key) {
    CommunityMemberList member;
    auto* list = dynamic_cast<ListTable*>(store.FindList(key));
    if (list == nullptr) return member;
    const int column = list->GetSortColumn();
    if (column >= 0) member.sortKey = list->GetSortDirection() == kDescendingSort ? -(column + 1) : column + 1;
    const int row = list->GetSelectedRow();
    if (row < 0) return member;
    member.hasSelection = true;
    member.selectedName = CellText(*list, row, kNameColumn);
    member.selectedStatus = CellText(*list, row, kStatusColumn);
    return member;
}

CommunityView ReadInterface() {
    CommunityView view;
    InterfaceManager* manager = InterfaceManager::Current();
    if (manager == nullptr || manager->GetDataStore() == nullptr) return view;
    InterfaceDataStore& store = *manager->GetDataStore();
    view.guild = ReadList(store, "guild_members");
    view.guild.currentPage = StoreNumber(store, "guild_members_current_page");
    view.guild.totalPages = StoreNumber(store, "guild_members_total_pages");
    view.alliance = ReadList(store, "alliance_members");
    view.alliance.currentPage = StoreNumber(store, "alliance_members_current_page");
    view.alliance.totalPages = StoreNumber(store, "alliance_members_total_pages");
    view.friends = ReadList(store, "friends_members");
    view.lookingForGuild = ReadList(store, "lfguild_members");
    view.banner = manager->community.guildAction;
    view.notePermission = manager->community.note;
    view.promotionPermission = manager->community.promotion;
    view.invitePermission = manager->community.invite;
    if (CommunityWindow* window = FindCommunityWindow(*manager)) {
        view.tab = window->GetCommunityTab();
        view.guild.showOffline = window->IsChecked(CommunityWindow::kGuildShowOffline);
        view.alliance.showOffline = window->IsChecked(CommunityWindow::kAllianceShowOffline);
    }
    return view;
}

void GreyInterfaceButton(CommunityButton button, bool greyed) {
    InterfaceManager* manager = InterfaceManager::Current();
    CommunityWindow* window = manager != nullptr ? FindCommunityWindow(*manager) : nullptr;
    if (window == nullptr) return;
    if (button == kGuildRankButtons)
        window->GreyCommunityPair(greyed);
    else
        window->GreyControl(button, greyed);
}

CommunityWindow* AsCommunityWindow(UIWindowBase& window) { return dynamic_cast<CommunityWindow*>(&window); }

CommunityHooks MakeDefaults() {
    CommunityHooks hooks;
    hooks.read = ReadInterface;
    hooks.greyButton = GreyInterfaceButton;
    return hooks;
}

}  // namespace

CommunityHooks& Community() {
    static CommunityHooks hooks = MakeDefaults();
    return hooks;
}

void ConnectCommunityWindowCalls() {
    CommunityWindowCalls calls;
    calls.enableTab = [](UIWindowBase& window, int tab, bool on) {
        if (CommunityWindow* community = AsCommunityWindow(window)) community->SetCommunityTabState(tab, on, 0);
    };
    calls.greyControl = [](UIWindowBase& window, int control, bool greyed) {
        if (CommunityWindow* community = AsCommunityWindow(window)) community->GreyControl(control, greyed);
    };
    calls.selectedTab = [](const UIWindowBase& window) {
        const auto* community = dynamic_cast<const CommunityWindow*>(&window);
        return community != nullptr ? community->GetCommunityTab() : -1;
    };
    calls.selectTab = [](UIWindowBase& window, int tab) {
        if (CommunityWindow* community = AsCommunityWindow(window)) community->SetCommunityTab(tab);
    };
    calls.setControlLabel = [](UIWindowBase& window, int control, const char* text) {
        CommunityWindow* community = AsCommunityWindow(window);
        if (community != nullptr && control == CommunityWindow::kLabelledControl)
            community->SetCommunityLabel1230(text);
    };
    SetCommunityWindowCalls(calls);
}
