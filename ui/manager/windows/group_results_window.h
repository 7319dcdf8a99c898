#pragma once

#include "ui/framework/factory/ui_window.h"

class InterfaceDataStore;
class Label;
class ListBox;

// The "group_results" window: the players a group search found. Selecting a
// row shows its detail text; the message control starts a private message to
// the selected player.
class GroupResultsWindow : public UIWindow {
public:
    static constexpr int kResultsControl = 1000;
    static constexpr int kMessageControl = 1001;
    static constexpr int kDetailControl = 1002;
    // Controls 2000 to 2006 post nothing in this window.
    static constexpr int kFirstSilentControl = 2000;
    static constexpr int kLastSilentControl = 2006;
    // The list's hidden column holding each row's detail text.
    static constexpr int kDetailColumn = 7;
    static constexpr const char* kResultsList = "group_results";

    GroupResultsWindow(const WindowDef& kDef, UITemplateStore& kStore, InterfaceDataStore* pkValues);

    void OnControlClick(UIControl* pkControl) override;

private:
    ListBox* m_pkResults = nullptr;
    Label* m_pkDetail = nullptr;
    InterfaceDataStore* m_pkValues = nullptr;
};
