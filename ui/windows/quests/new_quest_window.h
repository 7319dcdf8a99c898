#pragma once

#include "ui/framework/factory/ui_window.h"

// The quest offer and quest completion windows (templates "new_quest" and
// "new_quest_finish"): a scrolling quest text and reward icons that describe
// their item on a right click.
class NewQuestWindow : public UIWindow {
public:
    static constexpr int kTextArea = 1000;
    static constexpr int kFirstReward = 1010;
    static constexpr int kRewards = 16;
    // The description request and the kind it names for a reward.
    static constexpr int kEventQuickDescribe = 289;
    static constexpr int kDescribeReward = 149;

    NewQuestWindow(const WindowDef& kDef, UITemplateStore& kStore);

    void OnControlClick(UIControl* pkControl) override;
    void OnControlRightClick(UIControl* pkControl) override;
    // True when a reward control took the press.
    bool HandleRightButtonDown(UIPoint kLocal) override;
    void HandleMouseWheel(UIPoint kPoint, int iLines) override;

private:
    bool m_bHandled = false;
};
