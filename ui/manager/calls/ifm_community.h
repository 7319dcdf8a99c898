#pragma once

// The community window's flat calls beyond its member lists: the panel
// record's buttons and tabs, the news pages, the guild and alliance
// information and the emptying of the friends and guild-search lists.

class UIWindowBase;

// What the calls do to the community window, handed over by the window's
// owner at start-up; without them only the values are kept.
struct CommunityWindowCalls {
    // Tabs 0-4 of the window's tab control on or off.
    void (*enableTab)(UIWindowBase& kWindow, int iTab, bool bOn) = nullptr;
    void (*greyControl)(UIWindowBase& kWindow, int iControlId, bool bGreyed) = nullptr;
    void (*setControlLabel)(UIWindowBase& kWindow, int iControlId, const char* pcText) = nullptr;
    // The selected tab (-1 without the tab control), and selecting one.
    int (*selectedTab)(const UIWindowBase& kWindow) = nullptr;
    void (*selectTab)(UIWindowBase& kWindow, int iTab) = nullptr;
};
void SetCommunityWindowCalls(const CommunityWindowCalls& kCalls);

// The community window's selected tab, which the layout file keeps: -1
// without the window or its tab control; selecting does nothing then.
int CommunityTabOf(const UIWindowBase& kWindow);
void SelectCommunityTab(UIWindowBase& kWindow, int iTab);
// The same on the current interface's community window.
int IFM_GetCommunityTab();

// The controls the calls grey: the promotion pair (1221 and 1222), the note
// button, the guild action (banner) button and the further button the panel
// record switches.
enum CommunityControl : int {
    kCommunityPromotionButtons = 1221,
    kCommunityNoteButton = 1224,
    kCommunityGuildActionButton = 1230,
    kCommunityFurtherButton = 1207,
    kCommunityGuildSendButton = 1223,
    kCommunityAllianceSendButton = 1311,
    // The guild's and the alliance's show-offline check boxes.
    kCommunityGuildOption = 1220,
    kCommunityAllianceOption = 1310,
};

// The panel record: a invite permission, b in a guild, c in an alliance, d
// note permission, e promotion permission, f the further button.
void IFM_SetCommunityButtons(int a, int b, int c, int d, int e, int f);
int IFM_GetCommunityValueA();
int IFM_GetCommunityValueD();
int IFM_GetCommunityValueE();
// Entry slot 0-4 of news page 0-3 becomes "[header] text\n"; pages 0-2 are
// shown in "news_rvr_global_text", "news_rvr_local_text" and
// "news_pve_text", newest slot first.
void IFM_SetNewsEntry(int iSlot, int iPage, const char* pcHeader, const char* pcText);
// The shown page and the page count of the guild and alliance member lists
// (0 without an interface).
int IFM_GetGuildPage();
int IFM_GetGuildPageCount();
int IFM_GetAlliancePage();
int IFM_GetAlliancePageCount();
// Level, money in copper, bank (1 enabled), house lot, bounty, realm and
// merit points, the guild action value (0 or 1 buy a banner, 2 or 3 summon
// it; 1 and 3 grey the button), the banner status, the message of the day
// and a third text the window does not show.
void IFM_SetGuildInfo(int iLevel, int iMoney, int iBank, int iHouseLot, int iBounty, int iRealmPoints,
                      int iMeritPoints, int iAction, const char* pcBanner, const char* pcMotd, const char* pcExtra);
// -1 without an interface.
int IFM_GetGuildActionValue();
void IFM_SetAllianceInfo(const char* pcName, const char* pcMotd);
void IFM_ClearFriendRows();
void IFM_ClearLfGuildRows();

// The member lists as the community commands read them. A row's name (its
// first column): null without an interface, empty for a row the list does
// not hold.
const char* IFM_GetGuildRowName(int iRow);
const char* IFM_GetAllianceRowName(int iRow);
const char* IFM_GetFriendRowName(int iRow);
const char* IFM_GetLfGuildRowName(int iRow);
// The selected row; -1 without the list or a selection, 0 without an
// interface.
int IFM_GetGuildSelectedRow();
int IFM_GetAllianceSelectedRow();
// The sorted column c as c + 1, -(c + 1) when it sorts descending; 0 while
// unsorted or without the list.
int IFM_GetGuildSortColumn();
int IFM_GetAllianceSortColumn();
// Whether row 0 of the list is the player ("stats_name").
bool IFM_IsGuildRowSelf();
bool IFM_IsAllianceRowSelf();
// The show-offline check boxes of the guild and the alliance; false
// without the window or the box.
bool IFM_IsGuildOptionChecked();
bool IFM_IsAllianceOptionChecked();
// Greys (non-zero) or enables (0) the promotion pair (A), the note button
// (B), the guild send button (C) or the alliance send button (D).
void IFM_GreyCommunityButtonsA(int iFlag);
void IFM_GreyCommunityButtonB(int iFlag);
void IFM_GreyCommunityButtonC(int iFlag);
void IFM_GreyCommunityButtonD(int iFlag);
