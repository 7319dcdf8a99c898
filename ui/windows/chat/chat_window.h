#pragma once

#include <array>

#include "ui/framework/factory/ui_window.h"

class ChatControl;
class CheckBox;
class InterfaceDataStore;
class Label;
class UIControl;

// The chat window (template "chat"): the system pane above the chat pane,
// a bar between them that the player drags, five tabs over the chat pane,
// each with its own message filter and output channel, and the entry line at
// the foot. The current tab decides what the chat pane shows and where a
// plain typed line goes.
class ChatWindow : public UIWindow {
public:
    enum ControlId : int {
        kChatPane = 1000,
        kSystemPane = 1001,
        kEntryBackground = 1002,
        kEntryLabel = 1003,
        kSplitter = 1004,
        kSystemButton = 1005,
        kEntryTail = 1006,
        kFirstTab = 2000,
    };
    enum class Scroll { LineUp, LineDown, PageUp, PageDown };
    static constexpr int kTabs = 5;
    static constexpr int kKinds = 64;
    static constexpr int kConfigKinds = 16;
    static constexpr int kFirstSystemKind = 16;
    static constexpr int kSystemFiltersEvent = 141;

    using KindFlags = std::array<int, kConfigKinds>;

    ChatWindow(const WindowDef& kDef, UITemplateStore& kStore, InterfaceDataStore* pkData);

    // The localized label of an output channel; "" for a channel without one.
    static const char* GetChatTabName(int iChannel);

    void SelectTab(int iTab);
    int GetCurrentTab() const { return m_iCurrentTab; }
    // Kinds 0-15 of a tab; tab -1 is the configuration tab.
    void SetTabFilters(int iTab, const KindFlags& kFlags);
    KindFlags GetTabFilters(int iTab) const;
    // Tab -1 is the current tab; a tab outside 0-4 reads as channel 1.
    void SetTabOutputChannel(int iTab, int iChannel);
    int GetTabOutputChannel(int iTab) const;
    int GetConfigTabOutputChannel() const;
    int GetConfigTab() const { return m_iConfigTab; }
    // Kinds 16-31 of the system pane.
    void SetSystemFilters(const KindFlags& kFlags);
    KindFlags GetSystemFilters() const;
    // 0-15: any tab shows the kind; 16-31: the system pane's kinds 16-31.
    std::array<int, 32> GetFilterSummary() const;
    void SetChatScrolling(bool bOn);
    bool IsScrollLocked() const { return m_bScrollLock; }
    void ScrollChatPane(Scroll eStep);
    void ScrollSystemPane(Scroll eStep);
    // Lets both panes' lines fade by the frame time.
    void AgeChatLines(float fSeconds);
    void MarkPanesChanged();
    // Places everything around the split and returns the window's minimum
    // height.
    int Layout(int iSplit);
    int GetSplit() const { return m_iSplit; }
    // The chat channel an item dropped on the chat pane is delved into for
    // the output channel; 0 where delving is refused.
    static int DelveChannelFor(int iOutputChannel);
    // True when the last right-click opened a configuration.
    bool WasRightClickHandled() const { return m_bHandled; }

    void HandleMouseMove(UIPoint kLocal) override;
    bool HandleRightButtonDown(UIPoint kLocal) override;
    void HandleButtonUp(UIPoint kLocal) override;
    void HandleMouseWheel(UIPoint kLocal, int iDelta) override;
    void Update() override;
    void OnControlClick(UIControl* pkControl) override;
    void OnControlRightClick(UIControl* pkControl) override;
    void ApplyVisible(bool bVisible) override;

private:
    int TabIndexOf(const UIControl* pkControl) const;
    // An item dragged onto the pane is delved into the current tab's
    // channel (or refused with a line); false when nothing is dragged.
    bool DropForDelve(const UIControl& kTarget);
    int ResolveTab(int iTab) const;
    void ApplyChatFilter();
    void ApplySystemFilter();
    void CheckOnly(int iTab);
    void UpdateChatTarget() const;
    int PaneMinimum(const ChatControl* pkPane) const;

    ChatControl* m_pkSystemPane = nullptr;
    ChatControl* m_pkChatPane = nullptr;
    Label* m_pkEntryLabel = nullptr;
    Label* m_pkEntryTail = nullptr;
    UIControl* m_pkEntryBackground = nullptr;
    UIControl* m_pkSplitter = nullptr;
    UIControl* m_pkSystemButton = nullptr;
    std::array<CheckBox*, kTabs> m_apkTabs{};
    std::array<std::array<int, kKinds>, kTabs> m_aaiTabFilters{};
    std::array<int, kTabs> m_aiTabChannels{};
    int m_iCurrentTab = 0;
    std::array<int, kKinds> m_aiSystemFilters{};
    int m_iSplit = 75;
    bool m_bDragging = false;
    int m_iDragY = 0;
    int m_iLaidOutHeight = 0;
    int m_iConfigTab = 0;
    bool m_bHandled = false;
    bool m_bScrollLock = false;
};
