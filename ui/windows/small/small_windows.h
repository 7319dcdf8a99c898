#pragma once

#include "ui/framework/factory/ui_window.h"

class ComboBox;
class Label;
class ListBox;
class TextArea;

// The small template windows whose classes add a little to their template.

// "mini_group": member rows 0-7 (labels 1000-1007, status icons
// 3000-3007), shown by the group size; a clicked row turns yellow until the
// button is released.
class MiniGroupWindow : public UIWindow {
public:
    static constexpr int kRows = 8;
    MiniGroupWindow(const WindowDef& kDef, UITemplateStore& kStore);
    void Update() override;
    void OnControlClick(UIControl* pkControl) override;
    void HandleButtonUp(UIPoint kPoint) override;
    int GetPendingRow() const { return m_iPendingRow; }

private:
    Label* m_apkNames[kRows] = {};
    UIControl* m_apkIcons[kRows] = {};
    int m_iPendingRow = -1;
};

// "performance": a large (1000-1002, 96 by 32) or small (2000-2002, 48 by
// 16) set of meter icons; the set not shown is kept out of the window.
class PerformanceWindow : public UIWindow {
public:
    static constexpr int kMeters = 3;
    PerformanceWindow(const WindowDef& kDef, UITemplateStore& kStore);
    void SetLarge(bool bLarge);
    bool IsLarge() const { return m_bLarge; }

private:
    std::unique_ptr<UIControl> m_aspOutside[kMeters];
    UIControl* m_apkLarge[kMeters] = {};
    UIControl* m_apkSmall[kMeters] = {};
    bool m_bLarge = true;
};

// "mini_friends": the wheel over text area 1009 scrolls it, not above its
// first line.
class MiniFriendsWindow : public UIWindow {
public:
    MiniFriendsWindow(const WindowDef& kDef, UITemplateStore& kStore);
    void HandleMouseWheel(UIPoint kPoint, int iNotches) override;

private:
    TextArea* m_pkText = nullptr;
};

// "mini_pet": stance buttons 1000-1002, movement buttons 1003-1006; a
// shift-click drags a pet command to a quick bar.
class MiniPetWindow : public UIWindow {
public:
    MiniPetWindow(const WindowDef& kDef, UITemplateStore& kStore);
    void OnControlClick(UIControl* pkControl) override;
    void OnControlShiftClick(UIControl* pkControl) override;
};

// "concentration": list 2000; a left click on a row posts 134, a right
// click on a row with an entry 133.
class ConcentrationWindow : public UIWindow {
public:
    ConcentrationWindow(const WindowDef& kDef, UITemplateStore& kStore);
    void OnControlClick(UIControl* pkControl) override;
    void OnControlRightClick(UIControl* pkControl) override;

private:
    ListBox* m_pkList = nullptr;
};

// "keep_upgrade": the upgrade type choice (drop-down 1000 or label 1001)
// and the states of buttons 1002-1004 and label 1005.
class KeepUpgradeWindow : public UIWindow {
public:
    KeepUpgradeWindow(const WindowDef& kDef, UITemplateStore& kStore);
    void SetUpgradeInfo(int iButtons, int iType);
    // The type flag (1 Melee, 4 Stealth, 2 Magic) and the level to send.
    void GetUpgradeChoice(int& iType, int& iLevel) const;
    int GetChoice() const { return m_iChoice; }

private:
    ComboBox* m_pkChoice = nullptr;
    Label* m_pkChoiceLabel = nullptr;
    int m_iChoice = 0;
    bool m_bChoiceShown = false;
};

// "title": list 1002; button 1003 posts event 388, 1004 hides the window.
class TitleWindow : public UIWindow {
public:
    TitleWindow(const WindowDef& kDef, UITemplateStore& kStore);
    void OnControlClick(UIControl* pkControl) override;
};

// "train": lists 1002 and 1003 over "train_realm" and "train_skills"; a
// click resets the list's selected row, and so does closing the window.
class TrainWindow : public UIWindow {
public:
    TrainWindow(const WindowDef& kDef, UITemplateStore& kStore);
    void OnControlClick(UIControl* pkControl) override;
    void HandleMouseWheel(UIPoint kPoint, int iNotches) override;
    void OnHide() override;

private:
    ListBox* m_pkRealm = nullptr;
    ListBox* m_pkSkills = nullptr;
};
