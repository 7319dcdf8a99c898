#pragma once

#include "ui/framework/factory/ui_window.h"

class CheckBox;
class TabsControl;

// Sets or clears a control's greyed drawing (the disabled state of buttons)
// and redraws it; nothing without a control.
void SetControlGreyed(UIControl* control, bool on);

// The community window (template "community"): a tab control over the news,
// guild, alliance, friends and guild-search panels, their lists, buttons and
// check boxes. The interface switches its tab, greys its buttons and sets
// one label; the layout file keeps the tab.
class CommunityWindow : public UIWindow {
public:
    enum ControlId : int {
        kTabs = 1002,
        kGuildList = 1219,
        kAllianceList = 1308,
        kFriendsList = 1400,
        kLookingForGuildList = 1500,
        kPairFirst = 1221,
        kPairSecond = 1222,
        kLabelledControl = 1230,
        kGuildShowOffline = 1220,
        kAllianceShowOffline = 1310,
    };
    static constexpr int kOpenedEvent = 396;

    CommunityWindow(const WindowDef& def, UITemplateStore& store);

    void SetCommunityTab(int tab);
    // -1 without the tab control.
    int GetCommunityTab() const;
    void SetCommunityTabState(int tab, int enabled, int value);
    void GreyCommunityPair(bool on);
    void GreyCommunityControl1230(bool on);
    void SetCommunityLabel1230(const char* text);
    // A check box's state; false without the control.
    bool IsChecked(int controlId) const;
    // Greys a control of the window by id.
    void GreyControl(int controlId, bool on);

private:
    TabsControl* m_tabs = nullptr;
};

// Hands the interface manager's community calls the window's operations.
void ConnectCommunityWindowCalls();
