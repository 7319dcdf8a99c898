#pragma once

#include <map>
#include <vector>

#include "engine/core/math/ni_color.h"
#include "game/play/input/key_bindings.h"
#include "ui/framework/factory/ui_window.h"

class Label;

// The key configuration of the character selection (template
// "keyboard_config"): 75 rows of bindable actions in groups over three
// columns. Clicking a row arms it and the next key or mouse button becomes its
// binding. Edits stay in the rows until Accept saves them; the layout buttons
// and the Alt and Ctrl switches act on the bindings at once, and Cancel puts
// the bindings and switches back as they were when the window was shown.
class PregameKeyboardWindow : public UIWindow {
public:
    enum ControlId : int {
        kCancel = 1003,
        kAccept = 1004,
        kFpsLayout = 1005,
        kRpgLayout = 1006,
        kClearKey = 1007,
        kMmoLayout = 1008,
        kAltSwitch = 1009,
        kCtrlSwitch = 1010,
        kFirstRowControl = 1100,
    };
    enum Event : int {
        kAcceptedEvent = 448,
        kCancelledEvent = 449,
    };
    static constexpr int kRows = 75;
    static constexpr int kRowsPerColumn = 30;

    struct Row {
        int action = 0;
        int key = kKeyUnbound;
        int mask = 0;
        Label* actionLabel = nullptr;
        Label* keyLabel = nullptr;
    };

    PregameKeyboardWindow(const WindowDef& kDef, UITemplateStore& kStore);

    // While a row is armed: Escape disarms it, a bindable key binds it.
    void Update() override;
    void OnControlClick(UIControl* pkControl) override;
    void ApplyVisible(bool bVisible) override;
    // A mouse button pressed while a row is armed (UI mouse codes 1, 3, 5, 7
    // and 9 for the right, left, middle and extra buttons) binds it, unless
    // the point lies on the clear button; false when it took nothing.
    bool OnMouseButtonDown(UIPoint kScreenPoint, int iCode);

    // The armed row takes the key (binding 109, "no key", is never taken
    // from other rows; any other key is).
    void AssignKey(int iMask, int iKey);

    int GetSelectedAction() const { return m_iSelectedAction; }
    bool IsWaitingForKey() const { return m_bWaitingForKey; }
    const std::vector<Row>& GetRows() const { return m_kRows; }
    // The text a row shows for a binding.
    static std::string KeyText(int iKey, int iMask);

private:
    void BuildRows(UITemplateStore& kStore);
    void CopyBindingsToRows();
    void LoadLayout(const char* pcSection, bool bMmo);
    void Arm(int iRow);
    void Disarm();
    void RefreshTexts();
    void RefreshColours();
    void RefreshSwitches();
    void SetClearGreyed(bool bGreyed);
    void TakeSnapshot();

    int m_iSelectedAction = -1;
    bool m_bWaitingForKey = false;
    bool m_bMouseJustBound = false;
    bool m_bUseMmo = false;
    std::uint8_t m_uiSavedCtrl = 0;
    std::uint8_t m_uiSavedAlt = 0;
    KeyBindingTable m_kSavedBindings{};
    std::vector<Row> m_kRows;
    std::map<int, int> m_kGroupSizes;
    int m_iRowPosition = 0;
    int m_iNextControlId = kFirstRowControl;
    UIControl* m_pkClear = nullptr;
};
