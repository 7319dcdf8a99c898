/*
 * Turns events of the community window into chat command lines, into text placed in chat entry for
 * the player to finish, or into changed button states. HandleCommunityEvent reads the view and
 * picks the action, and the request functions send the lines that ask for a tab or a page of its
 * list. Nothing is kept here between calls: paging, sorting and button states rest on what
 * Community().read() returns at that moment. Where both are asked for, the tab goes first and its
 * list second.
 */
#include "ui/windows/community/community_commands.h"

#include <cstdio>

#include "ui/windows/dispatch/window_actions.h"
#include "ui/windows/dispatch/window_kinds.h"
#include "util/string_table.h"

namespace {

// Both ends count as community events. Numbers between them without a name below, such as 419,
// pass IsCommunityEvent and do nothing in HandleCommunityEvent.
constexpr int kFirstCommunityEvent = 395;
constexpr int kLastCommunityEvent = 427;
// An alliance list sorted by its sixth column ascending travels as 8.
constexpr int kAllianceSortSixth = 6;
constexpr int kAllianceSortSent = 8;
constexpr int kBannerBuy = 0;
constexpr int kBannerSummon = 2;
constexpr int kStatusColumnOffline = 'O';

enum CommunityEvent : int {
    kEventCommunity = 395,
    kEventGuildInfo = 396,
    kEventTabChanged = 397,
    kEventTabRefresh = 398,
    kEventGuildNext = 399,
    kEventGuildPrev = 400,
    kEventGuildSort = 401,
    kEventGuildSelected = 402,
    kEventGuildShowOffline = 403,
    kEventGuildPromote = 404,
    kEventGuildDemote = 405,
    kEventGuildNote = 406,
    kEventGuildSend = 407,
    kEventGuildCommands = 408,
    kEventGuildBanner = 409,
    kEventGuildWithdraw = 410,
    kEventWithdrawAccept = 411,
    kEventWithdrawCancel = 412,
    kEventAllianceNext = 413,
    kEventAlliancePrev = 414,
    kEventAllianceSort = 415,
    kEventAllianceSelected = 416,
    kEventAllianceShowOffline = 417,
    kEventAllianceSend = 418,
    kEventFriendsSend = 423,
    kEventLookingForGuildSelected = 425,
    kEventLookingForGuildSend = 426,
    kEventLookingForGuildInvite = 427,
};

void SendLine(const char* text) { WindowActions().sendChatLine(text, kGeneratedLineKind); }

void SendGuildPage(const CommunityMemberList& list, int page) {
    char line[64];
    // The numbers are sort key, page and offline switch: key 3, page 2 with offline members gives
    // "/gc who window 3 2 1".
    std::snprintf(line, sizeof line, "/gc who window %d %d %d", list.sortKey, page, list.showOffline ? 1 : 0);
    SendLine(line);
}

void SendAlliancePage(const CommunityMemberList& list, int page) {
    const int sortKey = list.sortKey == kAllianceSortSixth ? kAllianceSortSent : list.sortKey;
    char line[64];
    // The trailing 1 sets this line apart from the guild one: key 6, page 1 without offline
    // members gives "/gc who window 8 1 0 1".
    std::snprintf(line, sizeof line, "/gc who window %d %d %d 1", sortKey, page, list.showOffline ? 1 : 0);
    SendLine(line);
}

// The command's text in chat entry, with the row's name and one blank when
// a row is selected.
void EnterText(const char* command, const CommunityMemberList& list, bool blankAfterName = true) {
    // The text is only placed in chat entry, not sent. "gc promote " with the row "Name" becomes
    // "gc promote Name "; with no row selected the bare command is left for the player to
    // complete.
    std::string text = command;
    if (list.hasSelection && !list.selectedName.empty()) {
        text += list.selectedName;
        if (blankAfterName) text += ' ';
    }
    WindowActions().openChatEntry(text.c_str(), false);
}

void PageForward(const CommunityMemberList& list, void (*send)(const CommunityMemberList&, int)) {
    // Nothing is sent on the last page, nor while both page numbers are 0.
    if (list.currentPage < list.totalPages) send(list, list.currentPage + 1);
}

void PageBack(const CommunityMemberList& list, void (*send)(const CommunityMemberList&, int)) {
    if (list.currentPage > 1) send(list, list.currentPage - 1);
}

bool IsOffline(const CommunityMemberList& list) {
    // A capital O anywhere in the status text counts, so the status of an online member must not
    // contain one.
    return list.selectedStatus.find(static_cast<char>(kStatusColumnOffline)) != std::string::npos;
}

bool IsPlayer(const CommunityMemberList& list) {
    return list.selectedName == WindowActions().playerName();
}

void OpenOrCloseWindow(const CommunityView& view) {
    // Read before the switch, as it decides both the new state and whether data is asked for;
    // closing sends no request.
    const bool shown = WindowActions().isWindowShown(kCommunityWindowKind);
    WindowActions().showWindow(kCommunityWindowKind, !shown);
    if (shown) return;
    RequestCommunityTab(view.tab);
    RequestCommunityList(view.tab, 0);
}

void NoteCommand(const CommunityMemberList& guild) {
    // The player's own row gets a separate command that takes no name.
    if (guild.hasSelection && IsPlayer(guild)) {
        WindowActions().openChatEntry("gc noteself ", false);
        return;
    }
    EnterText("gc note ", guild);
}

void DeployBanner(int banner) {
    if (banner == kBannerBuy) SendLine("/gc buybanner");
    if (banner == kBannerSummon) SendLine("/gc summon");
}

void AcceptWithdraw(const CommunityView& view) {
    WindowActions().showWindow(kMoneySelectorWindowKind, false);
    char line[64];
    // The amount is read after the selector is hidden, so hiding it must leave the amount in
    // place.
    std::snprintf(line, sizeof line, "/gc withdraw %d", Community().moneySelectorAmount());
    SendLine(line);
    RequestCommunityTab(view.tab);
}

void ShowGuildCommandHelp() {
    WindowActions().showHelpTopic(GetGameText("Guild Command Help", 2250), GetGameText("Guild Help Interface", 2249));
}

}  // namespace

void RequestCommunityTab(int tab) {
    switch (tab) {
        case kCommunityNews: SendLine("/news"); break;
        case kCommunityGuild: SendLine("/gc info 1"); break;
        case kCommunityAlliance: SendLine("/gc alliance 1"); break;
        // The friends and looking-for-guild tabs have no line here; they are asked for through
        // RequestCommunityList alone.
        default: break;
    }
}

void RequestCommunityList(int tab, int page) {
    const CommunityView view = Community().read();
    const CommunityMemberList* list = tab == kCommunityGuild      ? &view.guild
                                      : tab == kCommunityAlliance ? &view.alliance
                                                                  : nullptr;
    // A page below 1 stands for the page the list is on, raised to 1 if needed: page 0 sends 4
    // when the guild list is on page 4, and 1 when it is on page 0. Only the guild and alliance
    // lines carry a page.
    int chosen = page < 1 && list != nullptr ? list->currentPage : page;
    if (chosen < 1) chosen = 1;
    switch (tab) {
        case kCommunityGuild: SendGuildPage(view.guild, chosen); break;
        case kCommunityAlliance: SendAlliancePage(view.alliance, chosen); break;
        case kCommunityFriends: SendLine("/friend window"); break;
        case kCommunityLookingForGuild: SendLine("/lfguild window"); break;
        default: break;
    }
}

bool IsCommunityEvent(int eventId) {
    // The two withdrawal answers are left out although HandleCommunityEvent handles them, so a
    // caller that filters by this test must bring them there another way.
    return eventId >= kFirstCommunityEvent && eventId <= kLastCommunityEvent && eventId != kEventWithdrawAccept &&
           eventId != kEventWithdrawCancel;
}

void HandleCommunityEvent(int eventId) {
    const CommunityView view = Community().read();
    switch (eventId) {
        case kEventCommunity: OpenOrCloseWindow(view); break;
        case kEventGuildInfo: RequestCommunityTab(kCommunityGuild); break;
        case kEventTabChanged:
        case kEventTabRefresh:
            RequestCommunityTab(view.tab);
            RequestCommunityList(view.tab, 0);
            break;
        case kEventGuildNext: PageForward(view.guild, SendGuildPage); break;
        case kEventGuildPrev: PageBack(view.guild, SendGuildPage); break;
        case kEventGuildSort:
        case kEventAllianceSort: RequestCommunityList(view.tab, 0); break;
        case kEventGuildSelected: UpdateGuildMemberButtons(); break;
        case kEventGuildShowOffline:
        // Starts at page 1, while sorting stays on the current page, because the number of pages
        // can change with offline members in or out of the list.
        case kEventAllianceShowOffline: RequestCommunityList(view.tab, 1); break;
        case kEventGuildPromote: EnterText("gc promote ", view.guild); break;
        case kEventGuildDemote: EnterText("gc demote ", view.guild); break;
        case kEventGuildNote: NoteCommand(view.guild); break;
        case kEventGuildSend: EnterText("send ", view.guild); break;
        case kEventGuildCommands: ShowGuildCommandHelp(); break;
        case kEventGuildBanner: DeployBanner(view.banner); break;
        // Only opens the selector; the withdrawal line goes out once the accept event passed here
        // comes back.
        case kEventGuildWithdraw: Community().openMoneySelector(kEventWithdrawAccept, kEventWithdrawCancel); break;
        case kEventWithdrawAccept: AcceptWithdraw(view); break;
        case kEventWithdrawCancel: WindowActions().showWindow(kMoneySelectorWindowKind, false); break;
        case kEventAllianceNext: PageForward(view.alliance, SendAlliancePage); break;
        case kEventAlliancePrev: PageBack(view.alliance, SendAlliancePage); break;
        case kEventAllianceSelected: UpdateAllianceMemberButtons(); break;
        case kEventAllianceSend: EnterText("send ", view.alliance); break;
        case kEventFriendsSend: EnterText("send ", view.friends); break;
        case kEventLookingForGuildSelected: UpdateLookingForGuildButtons(); break;
        case kEventLookingForGuildSend: EnterText("send ", view.lookingForGuild); break;
        // No blank follows the name, as the command is complete with it.
        case kEventLookingForGuildInvite: EnterText("gc invite ", view.lookingForGuild, false); break;
        default: break;
    }
}

void UpdateGuildMemberButtons() {
    const CommunityView view = Community().read();
    const CommunityMemberList& guild = view.guild;
    // With no row selected the buttons keep their state.
    if (!guild.hasSelection) return;
    const bool offline = IsOffline(guild);
    // On the player's own online row only the note button stays usable, whatever the permissions
    // say. An own row with an offline status follows the general rules below.
    if (!offline && IsPlayer(guild)) {
        Community().greyButton(kGuildSendButton, true);
        Community().greyButton(kGuildNoteButton, false);
        Community().greyButton(kGuildRankButtons, true);
        return;
    }
    Community().greyButton(kGuildSendButton, offline);
    // Only a permission of exactly 1 frees the button; any other value greys it.
    Community().greyButton(kGuildNoteButton, view.notePermission != 1);
    Community().greyButton(kGuildRankButtons, view.promotionPermission != 1);
}

void UpdateAllianceMemberButtons() {
    const CommunityMemberList& alliance = Community().read().alliance;
    // Permissions play no part here: the row's status and name decide.
    Community().greyButton(kAllianceSendButton, IsOffline(alliance) || IsPlayer(alliance));
}

void UpdateLookingForGuildButtons() {
    // Rests on the permission alone, not on the chosen row.
    Community().greyButton(kLookingForGuildInviteButton, Community().read().invitePermission != 1);
}
