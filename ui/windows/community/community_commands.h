#pragma once

#include <string>

// The community window's buttons turned into guild, alliance, friends and
// guild-search commands: generated slash lines, or a pre-typed chat entry
// that the player completes.

// The community window's tabs.
enum CommunityTab : int {
    kCommunityNews = 0,
    kCommunityGuild = 1,
    kCommunityAlliance = 2,
    kCommunityFriends = 3,
    kCommunityLookingForGuild = 4,
};

// A paged member list as the interface shows it.
struct CommunityMemberList {
    int currentPage = 0;
    int totalPages = 0;
    // The sorted column's number plus 1, negated for descending; 0 unsorted.
    int sortKey = 0;
    bool showOffline = false;
    // The selected row's name and status letters; empty without a selection.
    std::string selectedName;
    std::string selectedStatus;
    bool hasSelection = false;
};

// What the commands read of the interface when an event arrives.
struct CommunityView {
    int tab = -1;
    CommunityMemberList guild;
    CommunityMemberList alliance;
    CommunityMemberList friends;
    CommunityMemberList lookingForGuild;
    // The community panel record: banner and the note, promotion and invite
    // permissions (granted at 1).
    int banner = -1;
    int notePermission = 0;
    int promotionPermission = 0;
    int invitePermission = 0;
};

// The buttons the selection greys; their controls are the community
// window's.
enum CommunityButton : int {
    kGuildSendButton = 1223,
    kGuildNoteButton = 1224,
    // Promote and demote are greyed together.
    kGuildRankButtons = 1221,
    kAllianceSendButton = 1311,
    kLookingForGuildInviteButton = 1503,
};

struct CommunityHooks {
    // Reads the window, its lists and the panel record; the default reads
    // the interface.
    CommunityView (*read)();
    void (*greyButton)(CommunityButton button, bool greyed);
    // The money selector: made ready with its accept and cancel events and
    // shown; the amount chosen in copper.
    void (*openMoneySelector)(int acceptEvent, int cancelEvent) = [](int, int) {};
    int (*moneySelectorAmount)() = [] { return 0; };
};
CommunityHooks& Community();

void RequestCommunityTab(int tab);
void RequestCommunityList(int tab, int page);
// Events 395-427 (411 and 412 come from the money selector).
bool IsCommunityEvent(int eventId);
void HandleCommunityEvent(int eventId);
void UpdateGuildMemberButtons();
void UpdateAllianceMemberButtons();
void UpdateLookingForGuildButtons();
