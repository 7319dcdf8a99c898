#pragma once

#include "ui/framework/factory/ui_window.h"

class InterfaceHost;

// The group window (template "stats_group"): invite, disband and query
// buttons, up to eight member rows, and a layout chosen by the data store's
// "group_mode".
class GroupWindow : public UIWindow {
public:
    enum Control : int {
        kInvite = 1000,
        kDisband = 1001,
        kToggleStats = 1002,
        kQuery = 1003,
        kGroupFinder = 1004,
        kToggleSecond = 1005,
        kFirstMember = 2000,
        kFirstBox = 3000,
        kLabelledBox = 3002,
    };
    enum Event : int { kEventQuerySolo = 143, kEventQueryGroup = 144, kEventInvite = 153, kEventDisband = 154 };
    static constexpr int kMembers = 8;
    static constexpr int kBoxes = 6;
    static constexpr int kStatsWindowIndex = 14;
    static constexpr int kSecondWindowIndex = 107;
    static constexpr int kGroupFinderWindowIndex = 105;

    GroupWindow(const WindowDef& kDef, UITemplateStore& kStore);

    void OnControlClick(UIControl* pkControl) override;
    void Update() override;
    // Shows the controls of the layout mode (-1, 0, 1 or 2).
    void ApplyLayout(int iMode);

    int GetLayoutMode() const { return m_iMode; }
    int GetMemberCount() const { return m_iMembers; }

private:
    void Show(int iControl, bool bShown);

    int m_iMode = -1;
    int m_iMembers = 0;
};
